#pragma once

#include "game/enemies/units/enemy.h"

namespace game {

/// Throws grenades, and has no use for a gun.
class Bomber : public Enemy {
 public:
  EnemyType Type() const override { return EnemyType::Bomber; }
  EnemySuitType SuitType() const override { return EnemySuitType::Captain2; }
  void SetWeapon(const ItemVo&) override {}
  void SetFireSpeed(float seconds) override;
};

/// Fires rockets, and has no use for a gun.
class RpgGuy : public Enemy {
 public:
  EnemyType Type() const override { return EnemyType::RpgGuy; }
  EnemySuitType SuitType() const override { return EnemySuitType::Soldier2; }
  void SetWeapon(const ItemVo&) override {}
  void SetFireSpeed(float seconds) override;
};

class Sniper : public Enemy {
 public:
  bool Laying = false;

  EnemyType Type() const override { return EnemyType::Sniper; }
  EnemySuitType SuitType() const override { return EnemySuitType::Captain1; }
  bool HoldsItsPost() const override { return true; }
  void Wake() override;

  void Describe(Fields& fields) override;
};

class MachineGunner : public Enemy {
 public:
  /// Its emplacement, which outlasts it.
  Ref<Object> Wallbags;

  EnemyType Type() const override { return EnemyType::MachineGunner; }
  EnemySuitType SuitType() const override { return EnemySuitType::Captain2; }
  bool HoldsItsPost() const override { return true; }
  void Wake() override;
  void SetWeapon(const ItemVo& weapon) override;

  void Describe(Fields& fields) override;
  void OnStart() override;

 protected:
  void Leave() override;
};

/// Never dies: beaten down, it is caught if it is static, and otherwise drops what it carries and flees.
class Boss : public Enemy {
 public:
  /// It starts tied up.
  bool IsCaptured = false;

  EnemyType Type() const override { return EnemyType::Boss; }
  EnemySuitType SuitType() const override { return _suitType; }
  void Wake() override;
  void SetWeapon(const ItemVo& weapon) override;
  void Remove() override;

  void Describe(Fields& fields) override;

 private:
  EnemySuitType _suitType = EnemySuitType::Boss;
};

}  // namespace game
