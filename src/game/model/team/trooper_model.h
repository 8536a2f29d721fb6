#pragma once

#include "game/model/team/trooper.h"

namespace game {

// What figures wear, by the names of the assets.

struct TrooperSuitVo {
  SuitStyle Type = SuitStyle::Casual;
  std::string Material;
  std::string Model;

  void Describe(Fields& fields);
};

struct EnemySuitVo {
  EnemySuitType SuitType = EnemySuitType::Boss;
  std::string Material;
  std::string SnowMaterial;
  std::string DesertMaterial;
  std::string Model;
  int MaterialCount = 1;

  void Describe(Fields& fields);
};

struct CivilSuitVo {
  CivilType Type = CivilType::Journalist;
  std::string Material;
  std::string Model;

  void Describe(Fields& fields);
};

struct TrooperGroupVo {
  SharedList<TrooperVo> GroupList;

  void Describe(Fields& fields);
};

/// The catalogue of troopers and of what every figure wears, from the tables "TrooperData" and "TrooperAssetData".
/// A look-up that finds nothing gives null.
class ITrooperModel {
 public:
  virtual ~ITrooperModel() = default;

  /// Does nothing while loaded. Throws ContentError for a mistake in the tables.
  virtual void Load() = 0;
  virtual void Load(const TrooperGroupVo& group) = 0;
  /// In table order.
  virtual const SharedList<TrooperVo>& List() const = 0;
  /// The trooper that joins at exactly this player level.
  virtual std::shared_ptr<TrooperVo> GetUnlockedTrooper(int level) = 0;
  virtual std::shared_ptr<TrooperVo> GetByKey(std::string_view key) const = 0;
  virtual std::shared_ptr<TrooperSuitVo> GetSuitData(SuitStyle type) const = 0;
  virtual std::shared_ptr<EnemySuitVo> GetEnemyData(EnemySuitType type) const = 0;
  virtual std::shared_ptr<CivilSuitVo> GetCivilData(CivilType type) const = 0;
  virtual void Reset() = 0;
};

class TrooperModel : public ITrooperModel {
 public:
  void Load() override;
  void Load(const TrooperGroupVo& group) override;
  const SharedList<TrooperVo>& List() const override { return _list; }
  std::shared_ptr<TrooperVo> GetUnlockedTrooper(int level) override;
  std::shared_ptr<TrooperVo> GetByKey(std::string_view key) const override;
  std::shared_ptr<TrooperSuitVo> GetSuitData(SuitStyle type) const override { return _suits.Get(type); }
  std::shared_ptr<EnemySuitVo> GetEnemyData(EnemySuitType type) const override { return _enemies.Get(type); }
  std::shared_ptr<CivilSuitVo> GetCivilData(CivilType type) const override { return _civilians.Get(type); }
  void Reset() override;

 private:
  bool TakeRows(const TrooperGroupVo& group);
  void IndexRows();
  void LoadAppearance();

  SharedList<TrooperVo> _list;
  SharedList<TrooperVo> _indexed;
  OrderedMap<SuitStyle, std::shared_ptr<TrooperSuitVo>> _suits;
  OrderedMap<EnemySuitType, std::shared_ptr<EnemySuitVo>> _enemies;
  OrderedMap<CivilType, std::shared_ptr<CivilSuitVo>> _civilians;
  bool _loaded = false;
};

}  // namespace game
