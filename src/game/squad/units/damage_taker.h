#pragma once

#include "game/core/prelude.h"
#include "game/model/team/unit_interfaces.h"

namespace engine {
class Decal;
class MeshRenderer;
}  // namespace engine

namespace game {

/// A component that wants to know when its object's DamageTaker is hurt.
class IMortal {
 public:
  virtual ~IMortal() = default;

  virtual void Dead(bool isBullet) = 0;
  /// Also for the killing hit, just before Dead.
  virtual void Damaged() = 0;
};

/// The bar over a unit that shows its health for a few seconds after each change.
class HealthBarView : public Component {
 public:
  Ref<MeshRenderer> BarRenderer;
  float Duration = 4;

  /// From 0 to 1.
  void SetHealth(float fraction);
  /// Logs the scale, for debugging.
  static void Loger(Vec3 scale);

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  RoutineHandle _hiding;
};

/// Lets the ground soak up the stain that a dead unit has left, then removes it.
class BloodAbsorber : public Component {
 public:
  /// Seconds before the stain starts to fade, and that the fading takes.
  static constexpr float Delay = 8;
  static constexpr float Duration = 8;

  void Init();
};

/// The one owner of a unit's health. All damage in the game enters here.
class DamageTaker : public Component, public IVitals {
 public:
  bool IsDead = false;
  /// A boss is not killed but held: once badly hurt it ignores all damage.
  bool IsBoss = false;
  /// While set, every hit is ignored.
  bool GodMod = false;
  float GrenadeDamageScale = 1;
  /// The stain, if the unit leaves one. It hangs below an object of scale 100 until it has spread.
  Ref<Decal> Blood;

  float Health() const { return _currentHealth; }
  bool IsFallen() const override { return IsDead; }
  /// Unchecked: nobody is told.
  void SetHealth(float health) { _currentHealth = health; }
  float InitialHealth() const { return _initialHealth; }
  /// Sets the present health too.
  void SetInitialHealth(float health) { _initialHealth = _currentHealth = health; }
  float GetNormalizedHealth() const { return _currentHealth / _initialHealth; }

  /// One hit. A dead unit ignores it.
  void Damage(float damage, bool isBullet, bool isGrenade);
  void Dead(bool isBullet);
  /// Alive and whole again. The animator and the agent are left to the caller.
  void Revert();
  /// Up to the initial health; nothing for a dead unit.
  void Heal(float amount);

  void Describe(Fields& fields) override;
  void OnAwake() override;

 private:
  void SpillBlood();
  void SetPresence(bool present);

  float _initialHealth = 100;
  float _currentHealth = 100;
  Ref<HealthBarView> _healthBar;
};

/// Whether the object, or the nearest ancestor that has health, is dead.
bool IsDeadUnit(const Object& object);

}  // namespace game
