/*
 * Turns the buttons of a debug screen into changes to the running level, the progress and the
 * wallet. The view checks the input and sends events; its mediator listens and changes the models.
 * A win takes a detour: OnSuccess opens the star panel with a callback for each star count, the
 * panel's mediator runs the chosen one, and that leads to Win. Fail, die and win end by destroying
 * the debug screen, while unlocking and adding currency leave it open.
 */
#include "game/devtools/debug_screen.h"

#include "game/core/names/letter_case.h"
#include "game/core/screen/entry_text.h"
#include "game/level/collectibles/collectible.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/squad/units/damage_taker.h"

namespace game {

REGISTER_COMPONENT(DebugScreenView);
REGISTER_COMPONENT(DebugStarPanelView);

namespace {

constexpr int kUnlockedPlayerLevel = 50;
constexpr float kOverkill = 10;
constexpr float kTwoStarLosses = 0.33f;
/// The kills of a debug win are drawn below this; the stars follow from the counts.
constexpr int kKillDraws = 10;

// Tries the second name only when the first finds nothing, so OnDie works through both kinds in
// turn.
Ref<Object> FindTrooper() {
  const Ref<Object> trooper = FindObject("Trooper(Clone)");
  return trooper ? trooper : FindObject("TrooperAlt(Clone)");
}

}  // namespace

void DebugScreenView::Describe(Fields& fields) {
  fields.Require("CurrencyTypeDropdown", CurrencyTypeDropdown);
  fields.Require("CurrencyAmountInputField", CurrencyAmountInputField);
  fields.Operation("OnSuccess", [this] { Dispatch(DebugScreenEvent::Success); });
  fields.Operation("OnFail", [this] { Dispatch(DebugScreenEvent::Fail); });
  fields.Operation("OnDie", [this] { Dispatch(DebugScreenEvent::Die); });
  fields.Operation("OnUnlockAllLevels", [this] { Dispatch(DebugScreenEvent::UnlockAll); });
  fields.Operation("OnAddCurrency", &DebugScreenView::OnAddCurrency);
  fields.Operation("OnCancel", &DebugScreenView::OnCancel);
}

void DebugScreenView::OnAddCurrency() {
  const std::string name = CurrencyTypeDropdown->SelectedText();
  const auto currency = ParseEnumInAnyCase<CurrencyType>(name);
  if (!currency) return Log::Warning("Nothing added: \"{}\" is not a currency", name);

  const std::string& typed = CurrencyAmountInputField->Value();
  const auto amount = ParseWholeNumber(typed);
  // A number that doesn't fit an int, such as 3000000000, is refused here, because the cast below
  // would change it.
  if (!amount || !std::in_range<int>(*amount)) return Log::Warning("Nothing added: \"{}\" is not an amount", typed);
  Dispatch(DebugScreenEvent::AddCurrency, DebugAddCurrencyVo{*currency, static_cast<int>(*amount)});
}

void DebugScreenMediator::OnRegister() {
  Listen(view, DebugScreenEvent::Success, &DebugScreenMediator::OnSuccess);
  Listen(view, DebugScreenEvent::Fail, &DebugScreenMediator::OnFail);
  Listen(view, DebugScreenEvent::UnlockAll, &DebugScreenMediator::OnUnlockAll);
  Listen(view, DebugScreenEvent::Die, &DebugScreenMediator::OnDie);
  Listen(view, DebugScreenEvent::AddCurrency,
         [this](DebugAddCurrencyVo grant) { walletModel->Add(grant.CurrencyType, grant.CurrencyAmount); });
}

void DebugScreenMediator::OnUnlockAll() {
  for (const auto& mission : missionModel->List()) {
    for (const auto& level : mission->Levels) {
      // Added first so that GetById has a result to find; a level that still has none is skipped.
      resultModel->Add(level, 0);
      const auto result = resultModel->GetById(level->Id);
      if (!result) continue;
      result->IsLevelCompleted = true;
      if (result->Star == 0) result->Star = 1;
    }
  }
  playerModel->Player->Level = kUnlockedPlayerLevel;
  // Comes after the loop and the player's level, so that one save is asked for with everything
  // unlocked.
  Dispatch(BaseGameEvent::SaveGame);
  Log::Info("All levels are unlocked");
}

void DebugScreenMediator::OnDie() {
  while (const Ref<Object> trooper = FindTrooper()) {
    const Ref<DamageTaker> health = trooper->Get<DamageTaker>();
    health->Damage(health->InitialHealth() * kOverkill, false, false);
    trooper->name = "sdsds";  // So that the search moves on.
  }
  object->Destroy();
  Time::SetScale(1);
}

void DebugScreenMediator::OnFail() {
  // Cleared before Failed goes out, so that its listeners find an empty team.
  gameModel->TeamCount = 0;
  Dispatch(GamePlayEvent::SetTimescale, 1);
  OpenScreen(GameElement::HudScreen);
  Dispatch(GamePlayEvent::TutorialFinished);
  Dispatch(GamePlayEvent::Failed);
  object->Destroy();
}

void DebugScreenMediator::OnSuccess() {
  const auto level = missionModel->CurrentLevel;
  if (!level) return Log::Warning("There is no level to win");

  // OnCancel stays empty, so cancelling closes the panel and wins nothing.
  const auto choice = std::make_shared<DebugStarPanelVo>();
  // Each callback keeps the level of this moment, so Win counts by it even if CurrentLevel changes
  // while the panel is open.
  choice->OnOneStar = Callback([this, level] { Win(*level, 1); });
  choice->OnTwoStar = Callback([this, level] { Win(*level, 2); });
  choice->OnThreeStar = Callback([this, level] { Win(*level, 3); });
  OpenPanel(choice);
}

// Writes the counts that decide the stars and only then sends LevelCompleted, so that its
// listeners find them ready. One star means that all civilians are lost, two that about a third
// are.
void DebugScreenMediator::Win(const LevelVo& level, int stars) {
  // Three stars keep the civilians that the level has lost.
  if (stars == 1) resultModel->CivilDead = level.CivilCount;
  // The cast drops the fraction: 10 civilians give 3.3, so 3 are lost.
  if (stars == 2) resultModel->CivilDead = static_cast<int>(level.CivilCount * kTwoStarLosses);
  resultModel->EnemyDead = Random().Range(0, kKillDraws);
  resultModel->QuestCompleted = static_cast<int>(level.QuestList.size());
  CollectSomeMedals();

  Dispatch(GamePlayEvent::SetTimescale, 1);
  Dispatch(GamePlayEvent::StopTimer);
  Dispatch(GamePlayEvent::TutorialFinished);
  OpenScreen(GameElement::HudScreen);
  Dispatch(GamePlayEvent::LevelCompleted);
  object->Destroy();
}

// Takes about half of the medals not collected yet. A medal is known by its sibling index under
// the manager.
void DebugScreenMediator::CollectSomeMedals() {
  const Ref<Object> manager = FindObject("CollectibleManager");
  if (!manager) return;
  std::vector<int>& collected = gameModel->MedalIndexList;
  for (const Ref<Object>& child : manager->Children()) {
    const Ref<Collectible> pickup = child->Get<Collectible>();
    if (!pickup || pickup->Type != CollectibleType::Medal || Random().Range(0, 2) != 0) continue;
    // Without this a medal could be counted twice; MedalCount rises by one for each index that is
    // added.
    if (std::count(collected.begin(), collected.end(), child->SiblingIndex()) > 0) continue;
    ++gameModel->MedalCount;
    collected.push_back(child->SiblingIndex());
  }
}

void DebugStarPanelView::Describe(Fields& fields) {
  fields.Operation("OnOneStarClick", [this] { Dispatch(DebugStarPanelEvent::OneStar); });
  fields.Operation("OnTwoStarClick", [this] { Dispatch(DebugStarPanelEvent::TwoStar); });
  fields.Operation("OnThreeStarClick", [this] { Dispatch(DebugStarPanelEvent::ThreeStar); });
  fields.Operation("OnCancelClick", &DebugStarPanelView::OnCancelClick);
}

void DebugStarPanelMediator::OnRegister() {
  Listen(view, DebugStarPanelEvent::OneStar, [this] { Answer(&DebugStarPanelVo::OnOneStar); });
  Listen(view, DebugStarPanelEvent::TwoStar, [this] { Answer(&DebugStarPanelVo::OnTwoStar); });
  Listen(view, DebugStarPanelEvent::ThreeStar, [this] { Answer(&DebugStarPanelVo::OnThreeStar); });
  Listen(view, DebugStarPanelEvent::Cancel, [this] { Answer(&DebugStarPanelVo::OnCancel); });
}

// Takes a pointer to a member, so one method serves all four answers: it reads that callback from
// the request the panel was opened with, runs it if it is set, then closes the panel.
void DebugStarPanelMediator::Answer(PanelCallback DebugStarPanelVo::*choice) {
  // Once an answer has doomed the panel, a further click must not run a second callback.
  if (object->IsDoomed()) return;
  const auto request = view->VoAs<DebugStarPanelVo>();
  if ((*request).*choice) ((*request).*choice)();
  object->Destroy();
}

}  // namespace game
