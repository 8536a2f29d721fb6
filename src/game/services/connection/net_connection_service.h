#pragma once

#include "game/core/prelude.h"

namespace game {

enum class NetConnectionStatus { WaitForSignal, NotReachable, Reachable };

enum class NetConnectionEvent {
  StatusChanged,  ///< No payload; listeners read Status.
};

/// Decides whether the game is online.
class INetConnectionService {
 public:
  virtual ~INetConnectionService() = default;

  /// Only the first call acts: it starts the monitor, or without `automatic` probes once.
  virtual void Init(bool automatic) = 0;
  /// Probes again without waiting for the next turn.
  virtual void Check() = 0;
  virtual bool Auto() const = 0;
  virtual void SetAuto(bool automatic) = 0;
  /// False also while nothing has been decided.
  bool Available() const { return Status() == NetConnectionStatus::Reachable; }
  virtual NetConnectionStatus Status() const = 0;
};

class NetConnectionService : public Service, public INetConnectionService {
 public:
  void Init(bool automatic) override;
  void Check() override;
  bool Auto() const override { return _auto; }
  void SetAuto(bool automatic) override;
  NetConnectionStatus Status() const override { return _status; }

 private:
  /// Starts the monitor afresh, or without it one probe cycle beside any other.
  void Restart();
  Routine Monitor();
  Routine ProbeOnce();
  Routine Probe();
  void OnNoNetwork();
  void SetStatus(NetConnectionStatus status);

  bool _isInited = false;
  bool _auto = false;
  int _failureCount = 0;      ///< Probe cycles in a row that nothing answered.
  double _nextProbeTime = 0;  ///< Real time.
  RoutineHandle _monitor;
  NetConnectionStatus _status = NetConnectionStatus::WaitForSignal;
};

}  // namespace game
