#pragma once

// What the team asks of a member's trooper in the running level. The squad's units answer; the model never sees them.

namespace game {

/// A trooper that can be brought back once it has fallen.
class IRevivable {
 public:
  virtual ~IRevivable() = default;

  virtual void Revive() = 0;
};

/// The health of a unit.
class IVitals {
 public:
  virtual ~IVitals() = default;

  virtual bool IsFallen() const = 0;
};

}  // namespace game
