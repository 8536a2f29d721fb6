#pragma once

#include <cstdint>

namespace platform {

/// The calendar. Durations inside a run come from the engine's Time instead.
class IClock {
 public:
  virtual ~IClock() = default;

  /// Since 1970-01-01 UTC. The player can set it back.
  virtual std::int64_t UnixMilliseconds() const = 0;
  std::int64_t UnixSeconds() const { return UnixMilliseconds() / 1000; }
};

/// A calendar that moves only when told to.
class VirtualClock : public IClock {
 public:
  std::int64_t UnixMilliseconds() const override { return _microseconds / 1000; }
  /// Negative seconds set the clock back.
  void Advance(double seconds) { _microseconds += static_cast<std::int64_t>(seconds * 1e6); }

 private:
  std::int64_t _microseconds = 1'767'268'800'000'000;  // 2026-01-01 12:00 UTC
};

}  // namespace platform
