/*
 * Turns a quest and a survey of the level into the one thing to do next. GoalFor builds a
 * short-lived Planner, whose Plan picks by quest type which zones, pickups and targets to offer.
 * Offer prices each by the walk to it and keeps the cheapest, and Best or Defend makes a Goal of
 * the outcome. The steps share that running best, so a test of _best between offers lets the
 * earlier kind win whatever the distance.
 */
#include "drive/bot/goal.h"

#include "drive/bot/route.h"

namespace drive::bot {

namespace {

constexpr float kPickupRadius = 0.8f;
constexpr float kPostRadius = 8;
/// An enemy this near to the post is gone after.
constexpr float kPerimeter = 16;
constexpr float kLookoutRadius = 4;
/// How deep into a trigger's sphere the captain goes.
constexpr float kZoneDepth = 0.5f;
/// What cannot be walked to comes after all that can.
constexpr float kUnreachablePenalty = 1000;

bool IsOneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  return std::ranges::find(ids, id) != ids.end();
}

bool Completes(const QuestVo& quest, std::string_view pickupId) {
  if (quest.QuestType == QuestType::CheckCaptive) return pickupId == "Boss";
  if (quest.QuestType != QuestType::Collect) return false;
  if (quest.MetaKey == "CollectGrenade") return pickupId == "Grenade";
  return IsOneOf(pickupId, {"Boss", "Battery", "HelicopterAttachments"});
}

Goal ReachGoal(std::string text, Vec3 place, float radius) {
  return {.kind = Goal::Kind::Reach, .text = std::move(text), .place = place, .radius = radius};
}

/// Gathers the ways in which a quest can go on, and keeps the one with the shortest walk.
class Planner {
 public:
  Planner(const QuestVo& quest, const Survey& survey) : _quest(quest), _survey(survey) {}

  Goal Plan(Vec3 post) {
    switch (_quest.QuestType) {
      case QuestType::GoTo:
        if (_quest.MetaKey.starts_with("GotoExtractionPoint")) return Enter(_survey.arrivals, "ExtractionPoint");
        return Enter(_survey.interactions, "Info");
      case QuestType::Repair:
        return Enter(_survey.interactions, "Repair");
      case QuestType::Rescue:
        // "IntroRescue" does not begin with "Rescue", so Enter alone would miss these zones. Both
        // kinds then compete on the walk.
        OfferZones(_survey.interactions, "IntroRescue");
        return Enter(_survey.interactions, "Rescue");
      case QuestType::Collect:
      case QuestType::CheckCaptive:
        return Collect();
      case QuestType::Destroy:
        return Destroy();
      case QuestType::KillAll:
        OfferTargets(_survey.enemies, [](const Target&) { return true; });
        return Best("an enemy");
      case QuestType::Clear:
        OfferZones(_survey.arrivals, "DialogClear");
        if (!_best) OfferTargets(_survey.roadblocks, [](const Target&) { return true; });
        return Best("the roadblock");
      default:
        return Defend(Landmark().value_or(post));
    }
  }

 private:
  Goal Enter(const std::vector<Zone>& zones, std::string_view idPrefix) {
    OfferZones(zones, idPrefix);
    return Best(fmt::format("a trigger \"{}\" that is switched on", idPrefix));
  }

  Goal Collect() {
    for (const Ref<Collectible>& pickup : _survey.pickups) {
      if (Completes(_quest, pickup->Id))
        Offer(ReachGoal("pick up " + pickup->Id, pickup->object->Position(), kPickupRadius));
    }
    // A pickup already lying there wins over drops and carriers, even if no complete way leads to
    // it. Past this point a coming drop and an enemy compete by distance.
    if (_best) return *_best;
    for (const Vec3 body : _survey.dropsToCome) Offer(ReachGoal("wait for an enemy's drop", body, kLookoutRadius));
    OfferTargets(_survey.enemies, [](const Target& enemy) { return enemy.carriesItem || enemy.surrenders; });
    return Best("the item, or whoever carries it");
  }

  Goal Destroy() {
    OfferTargets(_survey.props, [](const Target& prop) { return prop.id == "TargetPanel"; });
    // Each tier counts only when the one before offered nothing, so a panel 50 away is chosen over
    // a barrel 5 away.
    if (!_best) {
      OfferTargets(_survey.props, [](const Target& prop) {
        return IsOneOf(prop.id, {"FuelTank", "Mast", "Truck", "Barrel", "TutorialBarrel", "BarrelIntro"});
      });
    }
    if (!_best) OfferTargets(_survey.props, [](const Target& prop) { return !prop.id.empty(); });
    return Best("something to destroy");
  }

  Goal Defend(Vec3 post) {
    OfferTargets(_survey.enemies,
                 [&](const Target& enemy) { return FlatDistance(enemy.Position(), post) < kPerimeter; });
    return _best.value_or(Goal{Goal::Kind::Guard, "hold out", post, kPostRadius, {}});
  }

  void OfferZones(const std::vector<Zone>& zones, std::string_view idPrefix) {
    for (const Zone& zone : zones) {
      if (zone.id.starts_with(idPrefix)) Offer(ReachGoal("reach " + zone.id, zone.centre, zone.radius * kZoneDepth));
    }
  }

  template <class Filter>
  void OfferTargets(const std::vector<Target>& targets, Filter wanted) {
    for (const Target& target : targets) {
      if (wanted(target)) Offer(AttackGoal(target));
    }
  }

  // A complete way of length 60 costs 60, while a place 5 off without a complete way costs 1005
  // and is taken only when nothing cheaper is on offer.
  void Offer(Goal goal) {
    const NavPath way = FindWay(_survey.Here(), goal.place);
    const float cost = way.status == PathStatus::Complete
                           ? way.Length()
                           : kUnreachablePenalty + FlatDistance(_survey.Here(), goal.place);
    // On equal cost the earlier offer stays. _bestCost means nothing until _best is set, hence
    // both tests.
    if (_best && cost >= _bestCost) return;
    _best = std::move(goal);
    _bestCost = cost;
  }

  /// With nothing on offer, it goes where the quest's arrow points.
  Goal Best(std::string_view sought) const {
    if (_best) return *_best;
    const std::string text = fmt::format("find {}", sought);
    const auto landmark = Landmark();
    // The bare Goal keeps its default kind, Wait.
    return landmark ? ReachGoal(text, *landmark, kLookoutRadius) : Goal{.text = text};
  }

  std::optional<Vec3> Landmark() const {
    // MetaOrder counts from 1, so order 1 is index 0. An order of 0 gives -1, which the cast turns
    // into a huge index, so the one check below catches both ends.
    const auto index = static_cast<std::size_t>(_quest.MetaOrder - 1);
    if (index >= _survey.quests->QuestObjects.size()) return std::nullopt;
    const std::vector<Ref<Object>>& targets = _survey.quests->QuestObjects[index].Targets;
    if (targets.empty() || !targets.front()) return std::nullopt;
    return targets.front()->Position();
  }

  const QuestVo& _quest;
  const Survey& _survey;
  std::optional<Goal> _best;
  float _bestCost = 0;
};

}  // namespace

// The target is copied and its position read now, so `place` falls behind an enemy that walks on
// until a new goal is made.
Goal AttackGoal(const Target& target) {
  return {.kind = Goal::Kind::Attack,
          .text = "attack " + (target.id.empty() ? target.object->name : target.id),
          .place = target.Position(),
          .target = target};
}

// Each call needs a fresh planner: _best is never cleared, so a second Plan would compete with the
// first one's offers.
Goal GoalFor(const QuestVo& quest, const Survey& survey, Vec3 post) { return Planner(quest, survey).Plan(post); }

bool IsQuestItem(const Collectible& pickup, const LevelVo& level) {
  return std::ranges::any_of(level.QuestList,
                             [&](const auto& quest) { return !quest->IsCompleted && Completes(*quest, pickup.Id); });
}

}  // namespace drive::bot
