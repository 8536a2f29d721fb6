#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Why the last commit stored nothing.
enum class StoreFault {
  None,
  ReadOnly,  ///< The file or its folder may not be written.
  Full,      ///< The disk, or the space allowed, is full.
  Locked,    ///< Another program holds the file.
  Failing,   ///< Anything else, such as a disk that fails.
};

/// Small values that outlive the run. A write can be read back at once and reaches the disk at the next Commit.
class IPreferences {
 public:
  virtual ~IPreferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  /// The fallback comes back when the key is absent or holds the other kind of value.
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;

  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  /// Stores every write since the last commit, or none of them. The engine calls it at the end of each frame.
  /// A failure is logged, leaves the stored values whole, and keeps the writes for a later try.
  virtual bool Commit() = 0;
  /// Why the last commit failed, or None.
  virtual StoreFault Fault() const { return StoreFault::None; }
  /// The file that keeps the store as it was found, when it was found damaged on opening; empty when it was sound. What
  /// could be read of it may have been taken over.
  virtual std::string DamagedCopy() const { return {}; }
};

}  // namespace platform
