#pragma once

#include "engine/ui/controls.h"
#include "game/core/screen/panel.h"

namespace game {

class IGameModel;
class ILocalizationService;
class IMissionModel;
class IPlayerModel;
class ITeamModel;
class QuestListItem;
struct CollectData;
struct QuestMessage;

enum class HudScreenEvent {
  Pause,
  TimeOut,
  Map,
  Skip,
  CinameticCompleted,
  Skill,  ///< int: the captain's SkillType.
  DebugSuccess,
  DebugGod,
};

/// The panel that stays open while a level is played.
class HudScreenView : public CoreView {
 public:
  /// The grenades' slot.
  Ref<Object> SlotBomb;
  /// They pop in one after another, and out together.
  std::vector<Ref<Object>> ScreenElements;
  Ref<Widget> Hand;
  Ref<Object> Compass;
  Ref<Object> PauseButton;
  Ref<Object> SkipButton;
  /// Carries the InfoManager.
  Ref<Object> InfoButton;
  Ref<Text> SlotBombText;
  Ref<Text> SlotMissileText;
  /// Its grandparent is the air strike's slot. May be empty.
  Ref<Image> SlotMissileImage;
  /// Its parent shows and hides with the countdown.
  Ref<Text> Clock;
  Ref<Text> MedalCount;
  Ref<game::QuestListItem> QuestListItem;
  /// Holds an inactive portrait for each member of the largest squad.
  Ref<Object> CharsParent;
  Ref<Widget> CinamaticTop;
  Ref<Widget> CinamaticBot;
  bool TimerActive = false;
  /// Left on the countdown.
  float Second = 0;
  int ActiveTrooperSkillType = 0;
  /// By SkillType; each carries a SkillCounter.
  std::vector<Ref<Image>> TrooperSkillImages;
  Ref<Graphic> Vignette;
  // A panel may set these; nothing here reads them.
  float MessageTime = 9;
  Ref<Image> SkillCountDown;
  float count = 0;

  static std::string SecondsToMmSs(float seconds);

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnBackKey() override { OnPauseClick(); }
  void OnApplicationFocus(bool) override { OnPauseClick(); }
  void OnApplicationPause(bool) override { OnPauseClick(); }

  void OnPauseClick() { DispatchDelayed(HudScreenEvent::Pause); }
  void OnMapClick() { DispatchDelayed(HudScreenEvent::Map); }
  void OnSkipClick();
  void OnClickTrooperSkill();

  void HideElements(float time);
  void ShowElements();
  static void CloseIt(Object& element) { element.SetActive(false); }
  void EnterCinematicAnim() { MoveBars(0); }
  void QuitCinematicAnim();
  void HandAnim();
  void ShowInfo();
  void OnDamage();

  void StartTimer(float seconds);
  void UpdateBombSlot(int stock) { SlotBombText->text = std::to_string(stock); }
  void UpdateMissileSlot(int stock) { SlotMissileText->text = std::to_string(stock); }
  /// The first call must find the slot in its own colours.
  void SetAirStrikeAvailable(bool available);
  void UpdataSkillType(int skillType);
  int CurrentMedalCount() const { return _currentMedalCount; }
  /// More than a level holds is ignored.
  void SetCurrentMedalCount(int medals);

 private:
  void CountDown();
  void MoveBars(float outward);

  int _currentMedalCount = 0;
  /// Every graphic of the air strike's slot, with its colour and touch flag as first found.
  std::vector<Ref<Graphic>> _airStrikeGraphics;
  std::vector<Color> _airStrikeColors;
  std::vector<bool> _airStrikeRaycast;
};

/// Also keeps the level's books: the throwables, the pickups and the time-out.
class HudScreenMediator : public Mediator<HudScreenView> {
  void OnRegister() override;

  /// A moment later, asks for the guiding arrow to be put in the other state. Nothing starts it.
  Routine ShowArrow(bool shown);

  void ListenToView();
  void ListenToLevel();
  void PlayOpening();
  void Load();
  Routine LoadTroopers();
  bool IsShowcase() const;
  void HidePauseInShowcase();

  void OnPause();
  void OnTimeOut();
  void OnMap();
  void OnSkip();
  void OnDebugSuccess();
  void OnThrowGranade();
  void OnThrowMissile();
  void Spend(int& stock, BackendEvent notice);
  void OnItemCollected(const CollectData& item);
  void OnMissileBought(int count);
  void OnStopTimer();
  void OnStartTimer(float seconds);
  void OnUpdateSlots();
  void UpdateMedelCount();
  void OnShowQuestMessage(const QuestMessage& message);
  void AddQuestMessage(QuestMessage message);
  void OnShowIntroHand();
  void OnUpdateTrooperSkill(const Ref<Object>& captain);
  void OnShowTutorial();
  void OnTrooperDamage();
  void OnEnebleCinematic();
  void OnDisableCinematic();

  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<ITeamModel> teamModel;
  Inject<IPlayerModel> playerModel;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
