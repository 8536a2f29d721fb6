#pragma once

// All that weapons, health and culling need to know of what the squad is up against.

namespace game {

/// The senses of a unit that thinks for itself.
class IUnitSensor {
 public:
  virtual ~IUnitSensor() = default;

  /// Its unit has come into view, or left it.
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  /// With `self` false the alarm starts at this unit and spreads to those nearby.
  virtual void Alert(bool self) = 0;
};

/// Sits beside the health of a unit whose death counts as an enemy's.
class IHostile {
 public:
  virtual ~IHostile() = default;

  /// A boss has been beaten down: it is caught, or drops what it carries and runs.
  virtual void Yield() = 0;
};

/// A thing without health that the first hit sets off.
class IDetonable {
 public:
  virtual ~IDetonable() = default;

  virtual void TakeHit() = 0;
  /// Only blasts set it off.
  virtual bool IsBulletproof() const = 0;
};

}  // namespace game
