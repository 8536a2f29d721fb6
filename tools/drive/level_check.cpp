/*
 * Loads a level with game time stopped and goes through its quests without playing them,
 * collecting a message for each design rule it breaks. CheckLevel starts the level and hands it to
 * one Inspection, whose Run checks the level as a whole and then its quests in order. NeedsOf
 * names the objects that win a quest; CheckQuest tests that they cannot be spent early, switches
 * the scene to the quest's stage and tests that they can then be reached. Both the scene and the
 * squad's position carry over from quest to quest, so the order matters.
 */
#include "drive/level_check.h"

#include <fmt/ranges.h>

#include "drive/level_steps.h"
#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "game/core/localization/localization_service.h"
#include "game/enemies/bystanders/civil.h"
#include "game/enemies/bystanders/hostage.h"
#include "game/enemies/props/destroy_object.h"
#include "game/enemies/props/destructible.h"
#include "game/enemies/props/level_props.h"
#include "game/enemies/spawning/enemy_base.h"
#include "game/enemies/units/enemy_kinds.h"
#include "game/level/collectibles/collectible.h"
#include "game/level/layout/terrain.h"
#include "game/level/quests/quest_manager.h"
#include "game/level/quests/triggers.h"
#include "game/model/config/config_model.h"
#include "game/model/missions/mission_model.h"

namespace drive {
namespace {

using namespace game;
using Things = std::vector<Ref<Object>>;

constexpr int kMedals = 3;
constexpr int kHelicopterParts = 5;
/// Metres from which a thing can be touched, and shot.
constexpr float kTouchRange = 2.5f;
constexpr float kShotRange = 16;
/// How far off a grenade or an air strike can be dropped.
constexpr float kBombRange = 40;
/// A squad sent to a hostage stops this far short of where she stands.
constexpr float kStopsShort = 2;
/// What only the map camera draws.
constexpr auto kMapLayer = "Map";

/// The objects, switched on or not, whose T passes the test.
template <class T, class Test = bool (*)(const T&)>
Things With(Test test = [](const T&) { return true; }) {
  // The search starts at the terrain's parent, so what lies outside that subtree is not seen.
  // Inactive objects are included so that things waiting for a later stage are found too.
  Things things;
  for (const Ref<T>& found : FindComponent<Terrain>()->object->Parent()->GetAllInChildren<T>(Inactive::Include)) {
    if (test(*found)) things.push_back(found->object);
  }
  return things;
}

template <class T>
Things WithId(std::initializer_list<std::string_view> ids) {
  return With<T>([&](const T& thing) { return std::ranges::count(ids, thing.Id) > 0; });
}

Things operator+(Things a, const Things& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Inspection {
 public:
  Inspection(Driver& driver, const LevelVo& level)
      : _driver(driver), _level(level), _squadAt(FindObject("TrooperSpawner")->Position()) {}

  std::vector<std::string> Run() {
    CheckOrder();
    CheckUnits();
    CheckStars();
    // Breakables must not count as barriers in the path searches below, so their obstacles go
    // first.
    for (const Ref<Object>& breakable : With<DestroyObject>()) Unblock(*breakable);
    SharedList<QuestVo> quests = _level.QuestList;
    // The sort gives the order of play, on which the stages and _squadAt depend.
    std::ranges::sort(quests, {}, &QuestVo::MetaOrder);
    for (const auto& quest : quests) CheckQuest(*quest);
    // Medals come last, so reach is judged with every quest's stage set and from where the squad
    // ends up.
    const Things medals = With<Collectible>([](const auto& pickup) { return pickup.Type == CollectibleType::Medal; });
    Require(medals.size() == kMedals, fmt::format("it has {} medals, not {}", medals.size(), kMedals));
    RequireInReach(medals, kTouchRange);
    return std::move(_problems);
  }

 private:
  void CheckOrder() {
    const bool hasTime = FindComponent<QuestManager>()->Time > 0;
    for (const auto& quest : _level.QuestList) {
      const bool isTimed = quest->QuestType == QuestType::Defend || quest->MetaKey == "GotoExtractionPointTimed";
      const bool isFirst = quest->MetaOrder == 1;
      Require(isFirst || (!isTimed && quest->QuestType != QuestType::KillAll), quest->MetaKey + " must come first");
      Require(hasTime || !isTimed, quest->MetaKey + " needs a \"time\"");
      // A level's time has to serve its opening quest: with Time at 90, a Defend or Destroy quest
      // may open it, a Collect quest may not.
      Require(!hasTime || !isFirst || isTimed || quest->QuestType == QuestType::Destroy,
              "its first quest takes no time");
    }
    Require(!_level.QuestList.empty(), "it has no quest");
    // DestroyTargets gathers targets from the whole level, so two such quests would claim the same
    // ones.
    Require(Count(QuestType::Destroy) <= 1, "it has more than one Destroy quest");
    Require(Count(QuestType::Defend) > 0 || With<EnemyBase>().empty(), "bases need a Defend quest");
  }

  void CheckUnits() {
    const auto civilians = std::ssize(With<Civil>());
    Require(civilians == _level.CivilCount, fmt::format("CivilCount must be {}", civilians));
    for (const Ref<Object>& hostage : With<Hostage>()) {
      Require(hostage->name == "Hostage", Tell(*hostage) + " must keep the name Hostage, or its death is not counted");
      CheckRingsAround(*hostage);
    }
    for (const Ref<Object>& enemy : PlacedEnemies()) {
      // Run counts the medals lying in the level; one dropped by an enemy would come on top of
      // those.
      Require(enemy->Get<Enemy>()->DropItemType != CollectibleType::Medal, Tell(*enemy) + " drops a medal");
    }
    for (const Ref<Object>& unit : PlacedEnemies() + With<Bystander>()) {
      Require(unit->IsActive(), Tell(*unit) + " must be there from the start");
      // Only a unit with a NavAgent needs walkable ground, and a spot within 2.5 m of it is
      // enough.
      Require(!unit->Get<NavAgent>() || Nav::NearestPoint(unit->Position(), kTouchRange),
              Tell(*unit) + " stands where nothing can walk");
    }
  }

  /// The player taps at the hostages to free them; where she stands by the edge of the ring, the captain stops at
  /// her back and outside it.
  void CheckRingsAround(const Object& hostage) {
    for (const Ref<Object>& ring : WithId<InteractionTriggerView>({"Rescue", "IntroRescue"})) {
      const float radius = ring->Get<SphereCollider>()->Radius();
      // Height is ignored. With a radius of 5, a hostage may stand up to 3 m from the middle or
      // more than 7 m away; at 4 m the captain could stop short outside the ring.
      const float apart = Length(WithY(ring->Position() - hostage.Position(), 0));
      Require(apart <= radius - kStopsShort || apart > radius + kStopsShort,
              fmt::format("{} stands {:.1f} m from the middle of the ring {}, where the squad stops at her back "
                          "outside it: put her within {} m of the middle or beyond {} m",
                          Tell(hostage), apart, ring->Get<InteractionTriggerView>()->Id, radius - kStopsShort,
                          radius + kStopsShort));
    }
  }

  void CheckStars() {
    const Inject<IConfigModel> config;
    // If 10 placed enemies were worth 100 points each and 3 quests 500 each, the first two terms
    // would give 2500. Temporary enemies are not in the sum, and a level with bases is exempt from
    // the limit.
    const auto best = std::ssize(PlacedEnemies()) * config->GetScoreByType(ScoreType::EnemyDead) +
                      std::ssize(_level.QuestList) * config->GetScoreByType(ScoreType::QuestCompleted) +
                      _level.CivilCount * config->GetScoreByType(ScoreType::CivilDead);
    Require(best >= _level.StarUpLimit || !With<EnemyBase>().empty(),
            fmt::format("three stars need {}, but the best score is {}", _level.StarUpLimit, best));
  }

  /// What a quest is won with.
  struct Needs {
    // The squad walks to the first group and fires at the second, so the two are tested with
    // different ranges.
    Things toTouch, toShoot;
    /// Whether they count only once, so that reaching them before the quest begins loses the level.
    bool once = true;
  };

  void CheckQuest(const QuestVo& quest) {
    const QuestObjects& objects = FindComponent<QuestManager>()->QuestObjects.at(quest.MetaOrder - 1);
    CheckText(quest.MetaKey);
    for (const auto& dialog : objects.Dialogs) {
      if (dialog) {
        for (const QuestDialog& line : dialog->Dialog) CheckText(line.DialogKey);
      }
    }

    const Needs needs = NeedsOf(quest, objects);
    // Defend falls to the default case of NeedsOf, so it alone may have empty needs.
    Require(quest.QuestType == QuestType::Defend || !(needs.toTouch + needs.toShoot).empty(),
            quest.MetaKey + " has nothing in the level to end it");
    // This must run before SetStage, while the scene is still as the previous quest left it. The
    // first quest has none before it that could spend its things. Shooting is tested at 40 m here,
    // since a bomb could do it, but at 16 m below, where a plain shot has to suffice.
    if (quest.MetaOrder > 1 && needs.once) {
      RequireWithheld(needs.toTouch, kTouchRange, quest);
      RequireWithheld(needs.toShoot, kBombRange, quest);
    }
    objects.SetStage();
    _driver.Frame();
    RequireInReach(needs.toTouch, kTouchRange);
    RequireInReach(needs.toShoot, kShotRange);
    for (const Ref<Object>& thing : needs.toTouch) MoveSquadTo(*thing);
    if (quest.QuestType != QuestType::Clear) return;
    for (const Ref<Object>& tire : needs.toShoot) Unblock(*tire);
  }

  Needs NeedsOf(const QuestVo& quest, const QuestObjects& objects) {
    switch (quest.QuestType) {
      case QuestType::Collect:
        return NeedsOfCollect(quest);
      case QuestType::CheckCaptive:
        return {WithId<Collectible>({"Boss"}), Carriers()};
      case QuestType::Destroy:
        return {.toShoot = DestroyTargets()};
      case QuestType::KillAll:
        CheckKillAll();
        return {.toShoot = PlacedEnemies()};
      case QuestType::GoTo:
        return NeedsOfGoTo(quest, objects);
      case QuestType::Rescue:
        Require(!With<Hostage>().empty(), quest.MetaKey + " needs a hostage");
        return {WithId<InteractionTriggerView>({"Rescue", "IntroRescue"})};
      case QuestType::Repair:
        return {WithId<InteractionTriggerView>({"Repair"})};
      case QuestType::Clear:
        return {.toShoot = With<TireView>()};
      // Defend ends up here, and so does any type without a case; for all but Defend, CheckQuest
      // then reports that nothing ends the quest.
      default:
        return {};
    }
  }

  Needs NeedsOfCollect(const QuestVo& quest) {
    if (quest.MetaKey == "CollectGrenade") return {WithId<Collectible>({"Grenade"})};
    const Things parts = WithId<Collectible>({"HelicopterAttachments"});
    // No parts at all is fine, as the quest may be about another item; 1 to 4 are too few.
    Require(parts.empty() || parts.size() >= kHelicopterParts, quest.MetaKey + " needs five parts");
    const Things cornered = With<Boss>([](const Boss& boss) { return boss.IsStatic; });
    Needs needs{parts + WithId<Collectible>({"Battery", "Boss"}), Carriers() + cornered};
    // With two such quests there is no telling which item is meant for which.
    needs.once = Count(QuestType::Collect) + Count(QuestType::CheckCaptive) == 1;
    return needs;
  }

  Needs NeedsOfGoTo(const QuestVo& quest, const QuestObjects& objects) {
    if (quest.MetaKey.starts_with("GotoExtractionPoint")) {
      // Reaching the exit early does not use it up, so CheckQuest skips the test that it is
      // withheld.
      return {.toTouch = WithId<ArrivedAtLocationTriggerView>({"ExtractionPoint"}), .once = false};
    }
    Needs needs;
    for (std::size_t i = 1; i <= objects.Targets.size(); ++i) {
      // With three targets the level must hold Info1, Info2 and Info3; with none, the needs stay
      // empty and CheckQuest complains.
      const Things point = WithId<InteractionTriggerView>({fmt::format("Info{}", i)});
      Require(!point.empty(), fmt::format("{} needs the interaction Info{}", quest.MetaKey, i));
      needs.toTouch = needs.toTouch + point;
    }
    return needs;
  }

  Things DestroyTargets() {
    const Things panels = WithId<DestroyObject>({"TargetPanel"});
    const Things tutorialBarrels = WithId<DestroyObject>({"TutorialBarrel"});
    Require(panels.empty() || !tutorialBarrels.empty(), "target panels need tutorial barrels");
    return WithId<Destructible>({"FuelTank", "Mast", "Truck"}) + WithId<DestroyObject>({"Barrel", "BarrelIntro"}) +
           panels + tutorialBarrels;
  }

  /// A sniper in an installation's blast is removed without counting as a kill. A raider whom nobody has come near
  /// wanders off when he sees the squad, often to the rim of the walkable ground among the trees, and waits there
  /// while he is out of view: the map is where the player finds him.
  void CheckKillAll() {
    Require(With<Boss>().empty(), "KillAll cannot be won with a boss");
    Require(With<EnemyBase>().empty(), "KillAll cannot be won with bases");
    for (const Ref<Object>& enemy : With<Enemy>()) {
      Require(IsOnTheMap(*enemy),
              fmt::format("KillAll: {} does not show on the map: give it a RaiderMark", Tell(*enemy)));
    }
    for (const Ref<Object>& sniper : With<Sniper>()) {
      for (const Ref<Object>& installation : With<Destructible>()) {
        // The touch range serves as a margin: a blast radius of 8 demands more than 10.5 m between
        // the two.
        const float blast = installation->Get<Destructible>()->ExplosionEffectRadius + kTouchRange;
        Require(Distance(sniper->Position(), installation->Position()) > blast,
                fmt::format("KillAll: {} is in the blast of {}", Tell(*sniper), Tell(*installation)));
      }
    }
  }

  static bool IsOnTheMap(const Object& unit) {
    const int map = LayerIndex(kMapLayer);
    return std::ranges::any_of(unit.GetAllInChildren<MeshRenderer>(), [&](const Ref<MeshRenderer>& mark) {
      // A mark scaled to 0 is on the layer yet cannot be seen.
      return mark->object->Layer() == map && mark->object->Scale().x > 0;
    });
  }

  void CheckText(const std::string& key) {
    Require(key.empty() || !Inject<ILocalizationService>()->GetText(key).empty(), "there is no text " + key);
  }

  void RequireInReach(const Things& things, float range) {
    for (const Ref<Object>& thing : things) Require(IsInReach(*thing, range), Tell(*thing) + " cannot be reached");
  }

  void RequireWithheld(const Things& things, float range, const QuestVo& quest) {
    for (const Ref<Object>& thing : things) {
      // Either is enough: a thing that is inert may lie beside the squad, and a live one may wait
      // behind a shut gate.
      Require(IsInert(*thing) || !IsInReach(*thing, range),
              fmt::format("{} can be spent before {} begins", Tell(*thing), quest.MetaKey));
    }
  }

  /// A path that falls short need not end at the nearest spot, so those all round the thing are tried as well.
  bool IsInReach(const Object& thing, float range) const {
    // Try 0 is the spot itself, the other 24 stand 15 degrees apart on a circle. The circle is
    // drawn at 95% of the range, so 15.2 m for a shot, which leaves slack for a path that ends
    // slightly off. What counts is where the path ends, not whether it is complete.
    constexpr int kDirections = 24;
    const Vec3 spot = WithY(thing.Position(), _squadAt.y);
    for (int i = 0; i <= kDirections; ++i) {
      const Vec3 stand = spot + AngleAxis(360.f * i / kDirections, kUp) * kForward * (i == 0 ? 0 : 0.95f * range);
      const NavPath path = Nav::FindPath(_squadAt, stand);
      if (!path.corners.empty() && Distance(path.corners.back(), spot) <= range) return true;
    }
    return false;
  }

  void MoveSquadTo(const Object& thing) {
    const NavPath path = Nav::FindPath(_squadAt, WithY(thing.Position(), _squadAt.y));
    // A partial path still moves the squad to its last corner; with no path it stays put.
    if (!path.corners.empty()) _squadAt = path.corners.back();
  }

  static bool IsInert(const Object& thing) {
    // What has none of the components below, such as a plain pickup, is inert only while switched
    // off.
    if (!thing.IsActive()) return true;
    if (const auto barrel = thing.Get<DestroyObject>()) return barrel->IsExplode;
    if (const auto installation = thing.Get<Destructible>()) return installation->Disabled;
    // A trigger reacts through its sphere, so one with the collider off cannot be set off.
    return thing.Get<InteractionTriggerView>() && !thing.Get<SphereCollider>()->IsEnabled();
  }

  static void Unblock(const Object& thing) {
    // The object itself stays, so later searches for its component still find it.
    if (const auto obstacle = thing.Get<NavObstacle>()) obstacle->SetEnabled(false);
  }

  static Things PlacedEnemies() {
    return With<Enemy>([](const Enemy& enemy) { return !enemy.IsTempEnemy; });
  }

  /// Whatever an enemy drops counts as the boss's item.
  static Things Carriers() {
    return With<Enemy>([](const Enemy& enemy) { return enemy.DropItemType != CollectibleType::Empty; });
  }

  static std::string Tell(const Object& thing) {
    const Vec2 cell = FindComponent<Terrain>()->Map().ToCell({thing.Position().x, thing.Position().z});
    return fmt::format("{} at [{}, {}]", thing.name, RoundToInt(cell.x), RoundToInt(cell.y));
  }

  std::ptrdiff_t Count(QuestType type) const {
    return std::ranges::count(_level.QuestList, type, [](const auto& quest) { return quest->QuestType; });
  }

  void Require(bool holds, std::string problem) {
    // Problems are gathered rather than thrown, so one run shows them all. The text is built by
    // the caller even when the rule holds.
    if (!holds) _problems.push_back(std::move(problem));
  }

  Driver& _driver;
  const LevelVo& _level;
  /// The landing, then where the last quest left the squad: a gate may have shut behind it.
  Vec3 _squadAt;
  std::vector<std::string> _problems;
};

void Check(Driver& driver, const Arguments& words) {
  const auto problems = CheckLevel(driver, static_cast<int>(words.Number(0)));
  if (!problems.empty()) throw StepError(fmt::format("\n  {}", fmt::join(problems, "\n  ")));
}

const Step kCheck{"check ID", "loads a level and fails with each rule of level design that it breaks", Check};

}  // namespace

std::vector<std::string> CheckLevel(Driver& driver, int id) {
  StartLevel(driver, id);
  // Stopped time keeps units where the level put them while Frame runs to apply the stages.
  Time::SetScale(0);
  driver.Frame();
  std::vector<std::string> problems = Inspection(driver, *Inject<IMissionModel>()->CurrentLevel).Run();
  // Named as the loader names a mistake: by its file.
  const std::string file = Content::ReadData("scenes", fmt::format("level{}", id)).Where();
  for (std::string& problem : problems) problem = fmt::format("{}: {}", file, problem);
  return problems;
}

}  // namespace drive
