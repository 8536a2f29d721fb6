#pragma once

#include <map>
#include <string>

#include "drive/bot/bot.h"
#include "drive/bot/goal.h"
#include "drive/bot/legs.h"

namespace drive::bot {

/// Decides the bot's next touch. In order of urgency it gets out of the way of grenades, fights whoever it can hit,
/// picks up what lies near, and works at the quest.
class Tactics {
 public:
  Tactics(Hands& hands, Arms arms, std::shared_ptr<const LevelVo> level)
      : _hands(hands), _arms(arms), _level(std::move(level)) {}

  /// Makes at most one gesture. The squad must be taking orders.
  void Act(Survey survey);

  /// What the last Act was for, as in "attack Mast at (12, -40)".
  const std::string& Intention() const { return _intention; }
  /// Whether all it has to do is to stay where it is.
  bool IsOnGuard() const { return _onGuard; }

 private:
  const QuestVo* CurrentQuest();
  bool IsLastQuest(const QuestVo& quest) const;
  void Intend(std::string_view text, Vec3 place);

  bool Dodge();
  bool PickCaptain();
  bool UseSkill(const Goal& goal);
  bool Bombard();
  bool Fight();
  bool Feint(const Target& enemy);
  bool Detour(const QuestVo* quest, const Goal& goal);
  bool Gather(const QuestVo* quest, const Goal& goal);
  float DetourAllowed(const Collectible& pickup, const QuestVo* quest, const Goal& goal) const;
  bool MopUp(const QuestVo* quest, const Goal& goal);
  bool IsTimed(const QuestVo& quest) const;
  void Pursue(const Goal& goal);

  std::optional<Target> FindGate(const Goal& goal, const NavPath& way) const;

  void Attack(const Target& target);
  bool CanShoot(const Target& target) const;
  void Shoot(const Target& target);
  bool Lob(Throwable what, Vec3 point);
  Vec3 ThrowPoint(const Target& target) const;
  int SpareGrenades() const;
  void TakePosition(const Target& target, bool toThrow);
  std::optional<Vec3> FindVantage(const Target& target, bool toThrow) const;
  float Range() const;

  Hands& _hands;
  const Arms _arms;
  const std::shared_ptr<const LevelVo> _level;

  Survey _survey;
  Legs _legs{_hands, _survey};
  std::string _intention;
  bool _onGuard = false;
  /// The last thing it attacked yields only to a blast.
  bool _needsGrenade = false;

  // Times are game time.

  const QuestVo* _quest = nullptr;
  double _questBegins = 0;
  Vec3 _post = kZero;
  const double _began = Time::Now();

  /// It keeps its distance until its own grenade or air strike is over.
  double _holdUntil = 0;

  /// The target under fire, and its health when a shot last told.
  Ref<Object> _victim;
  float _victimHealth = 0;
  double _victimHurtAt = 0;
  double _shotAt = 0;

  /// The last enemy who fired from beyond reach, and until when it goes after him between his bursts.
  Ref<Object> _sniper;
  double _sniperUntil = 0;

  struct Vantage {
    Ref<Object> target;
    Vec3 targetWas = kZero;
    Vec3 place = kZero;
    /// When the captain was last seen elsewhere.
    double leftAt = 0;
  };
  Vantage _vantage;
  /// Places from which that target could not be attacked after all.
  std::vector<Vec3> _badVantages;

  /// By object id: what is left alone, and until when.
  std::map<std::uint32_t, double> _ignoredUntil;
  /// By object id: how many decisions have gone into fetching a pickup or hunting an enemy.
  std::map<std::uint32_t, int> _effort;
};

}  // namespace drive::bot
