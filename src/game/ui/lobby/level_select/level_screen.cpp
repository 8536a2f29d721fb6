/*
 * Lays out one mission page at a time and turns between pages. The mediator picks a mission, works
 * out the star limits and hands both to the view, which writes the texts at once and fills the
 * markers a frame later. Each marker then refreshes itself from its id, and the one that holds the
 * current level announces it, which brings the paging and objectives back through the mediator.
 * Page turns are refused from the start of a page until its markers are about to be filled.
 * Leaving drops the listeners first, then the pending page, then the contents.
 */
#include "game/ui/lobby/level_select/level_screen.h"

#include "engine/ui/text.h"
#include "game/core/audio/play_sound.h"
#include "game/core/events/lobby_events.h"
#include "game/core/swipe/swipe_manager.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/ui/lobby/level_select/campaign_map.h"
#include "game/ui/lobby/level_select/level_button.h"

namespace game {

REGISTER_COMPONENT(LevelScreenView);

namespace {

constexpr float kAnimTime = 0.3f;
constexpr float kLeaveSeconds = 0.1f;

/// A paper's anchored position on the table and off it.
struct Slide {
  Vec2 in;
  Vec2 out;
};
constexpr Slide kFileSlide{{-100, -140}, {-550, -140}};
constexpr Slide kPageSlide{{90, -150}, {550, -150}};
constexpr Slide kPage2Slide{{100, -175}, {550, -175}};

void PopIn(const Ref<Object>& element, float scale, float delay) {
  element->SetActive(true);
  // Ends a Hide still under way, which would otherwise go on shrinking the element against the
  // tween below.
  Tween::KillAll(element);
  Tween::Scale(element, scale, kAnimTime).Ease(Ease::OutBack).Delay(delay);
}

}  // namespace

void LevelScreenView::Describe(Fields& fields) {
  fields.Require("Container", Container);
  fields.Require("Map", Map);
  fields.Require("File", File);
  fields.Require("Page", Page);
  fields.Require("Page2", Page2);
  fields("StickerL", StickerL);
  fields("StickerR", StickerR);
  fields.Require("ComingSoonText", ComingSoonText);
  fields.Require("FileName", FileName);
  fields.Require("RequiredStar", RequiredStar);
  fields.Require("ObjectiveTitle", ObjectiveTitle);
  fields.Require("ObjectiveList", ObjectiveList);
  fields("LockedSign", LockedSign);
  fields.Require("Paging", Paging);
  fields.Require("Notes", Notes);
  fields.Require("StarCount", StarCount);
  fields("ScreenElements", ScreenElements);
  fields.Operation("NextMission", &LevelScreenView::NextMission);
  fields.Operation("PreviousMission", &LevelScreenView::PreviousMission);
  fields.Operation("OnSelectClick", &LevelScreenView::OnSelectClick);
  fields.Operation("OnAbortClick", &LevelScreenView::OnAbortClick);
}

void LevelScreenView::OnBackKey() {
  if (EscapeIsActive) OnAbortClick();
}

void LevelScreenView::OnSwipe(const SwipeAction& swipe) {
  // The page follows the finger: a swipe to the right brings back the page before, one to the left
  // the page after.
  if (swipe.direction == SwipeDirection::Right) PreviousMission();
  if (swipe.direction == SwipeDirection::Left) NextMission();
}

void LevelScreenView::OnAbortClick() {
  Dispatch(LevelScreenEvent::EffectSound, AudioClipKey::Button);
  Dispatch(LevelScreenEvent::Abort);
}

void LevelScreenView::OnUpdateMap(std::shared_ptr<MissionVo> mission, int missionCount, int stars, int unlock,
                                  int nextUnlock) {
  // OnNext and OnPrevious do nothing while this is set. OpenPage clears it a frame later.
  blocked = true;
  _isComingSoon = false;
  // Only the markers and the coming-soon text shrink here. Markers that the new page uses are
  // caught by PopIn in OpenPage; the rest go on shrinking and are switched off.
  HideAll(1, true);

  const int number = mission->MetaIndex;
  const bool isLocked = stars < unlock;
  // With 14 stars on mission 2 of 5, an unlock of 10 and a next unlock of 20, this page is open
  // and the note names mission 3 and its 20 stars. On the last mission there is no next one to
  // announce.
  const bool nextIsLocked = number < missionCount && stars < nextUnlock;
  Notes->text = nextIsLocked ? model->GetText("LevelScreenDescription", number + 1, nextUnlock) : "";
  // The total is one above the mission count because the coming-soon page is numbered too: five
  // missions give six pages.
  FileName->text = model->GetText("MapFileTitle", isLocked ? " " : "\n", number, missionCount + 1);
  if (isLocked) FileName->text += "<br><sprite name=lock>";
  RequiredStar->text = isLocked ? model->GetText("FileLock", stars, unlock) : "";
  SetObjectiveTitle(model->GetText("Objectives"));
  // Arabic is read from right to left, so its list hangs from the right edge.
  ObjectiveList->align = localizationService->CurrentLanguageCode() == "ar" ? Align::TopRight : Align::TopLeft;
  ObjectiveList->text = isLocked ? "" : model->GetText("SelectMissionPrompt");
  if (LockedSign) LockedSign->SetActive(isLocked);
  // The number stays blank unless a marker of this page turns out to hold the current level, which
  // leads to OnLevelSelected.
  SetPaging("");
  Start(OpenPage(std::move(mission)));
}

Routine LevelScreenView::OpenPage(std::shared_ptr<MissionVo> mission) {
  // The markers are reused from page to page, so the old selection must go before the first SetId:
  // that call can already select a marker of the new page.
  LevelButtonMediator::SelectedButton() = nullptr;
  co_await NextFrame();
  blocked = false;
  Map->Show(*mission);

  int popped = 0;
  for (const auto& level : mission->Levels) {
    const Ref<Object> marker = Container->Child(level->SlotIndex);
    marker->Get<LevelButtonView>()->SetId(level->Id);
    // The delays share out 0.3 seconds: six levels start at 0, 0.05, 0.1 and so on up to 0.25.
    PopIn(marker, LevelButtonView::kFullScale, kAnimTime / mission->Levels.size() * popped++);
  }
  // The count runs on from the markers. After six of them, three elements step by 0.1 and start at
  // 0.6, 0.7 and 0.8 seconds.
  for (const Ref<Object>& element : ScreenElements) PopIn(element, 1, kAnimTime / ScreenElements.size() * popped++);

  File->MoveTo(kFileSlide.in, kAnimTime);
  // The papers start one after another: File at once, Page2 after 0.1 seconds and Page after 0.15.
  Page->MoveTo(kPageSlide.in, kAnimTime).Delay(kAnimTime / 2);
  Page2->MoveTo(kPage2Slide.in, kAnimTime).Delay(kAnimTime / 3);
}

void LevelScreenView::ComingSoon(int missionCount) {
  _isComingSoon = true;
  for (const Ref<Text>& label : {Notes, RequiredStar, ObjectiveList, Paging}) label->text.clear();
  if (LockedSign) LockedSign->SetActive(false);
  for (const Ref<Object>& marker : Container->Children()) Hide(marker, kAnimTime);
  Map->ShowUncharted();
  FileName->text = model->GetText("MapFileTitle", "\n", missionCount + 1, missionCount + 1);
  ComingSoonText->GetInChildren<Text>()->text = model->GetText("ComingSoon");
  // The delay equals the time the markers take to shrink, so the text starts to grow as they
  // vanish.
  PopIn(ComingSoonText, 1, kAnimTime);
}

void LevelScreenView::SetPaging(std::string text) { Paging->text = std::move(text); }

void LevelScreenView::SetObjectiveTitle(std::string text) { ObjectiveTitle->text = std::move(text); }

void LevelScreenView::FillObjectives(const LevelVo& level) {
  SharedList<QuestVo> quests = level.QuestList;
  // A stable sort keeps quests with the same MetaOrder in the order the level lists them.
  std::stable_sort(quests.begin(), quests.end(),
                   [](const auto& a, const auto& b) { return a->MetaOrder < b->MetaOrder; });
  ObjectiveList->text.clear();
  if (LockedSign) LockedSign->SetActive(false);
  for (const auto& quest : quests) ObjectiveList->text += "- " + model->GetText(quest->MetaKey) + "<br>";
}

void LevelScreenView::HideAll(float time, bool onlyMarkers) {
  for (const Ref<Object>& marker : Container->Children()) Hide(marker, kAnimTime * time);
  Hide(ComingSoonText, kAnimTime * time);
  if (onlyMarkers) return;
  for (const Ref<Object>& element : ScreenElements) Hide(element, kAnimTime * time);
  // The papers take the full 0.3 seconds whatever `time` is, so even HideAll(0, false) lets them
  // slide out.
  for (const auto& [paper, slide] : {std::pair(File, kFileSlide), {Page, kPageSlide}, {Page2, kPage2Slide}}) {
    paper->MoveTo(slide.out, kAnimTime);
  }
}

void LevelScreenView::Hide(const Ref<Object>& element, float seconds) {
  Tween::KillAll(element);
  // The element is switched off only once it has shrunk. A PopIn that comes earlier kills this
  // tween.
  Tween::Scale(element, 0.f, seconds).Ease(Ease::InBack).OnComplete(Callback([this, element] { CloseIt(*element); }));
}

void LevelScreenView::CloseIt(Object& element) {
  element.SetActive(false);
  EscapeIsActive = true;
}

void LevelScreenMediator::OnRegister() {
  Listen(view, LevelScreenEvent::Abort, &LevelScreenMediator::OnAbort);
  Listen(view, LevelScreenEvent::EffectSound, [this](std::string clip) { Dispatch(AudioEvent::Play, clip); });
  Listen(view, LevelScreenEvent::Previous, &LevelScreenMediator::OnPrevious);
  Listen(view, LevelScreenEvent::Next, &LevelScreenMediator::OnNext);
  // This mediator hears the same event below, so the select button and a second tap on a marker
  // both end in Leave.
  Listen(view, LevelScreenEvent::Select, [this] { Dispatch(GamePlayEvent::GoSelectTeamScreen); });
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin, TopBarElements::Medal});
  Listen(GamePlayEvent::LevelSelected, &LevelScreenMediator::OnLevelSelected);
  Listen(GamePlayEvent::GoSelectTeamScreen, &LevelScreenMediator::Leave);

  if (const auto unbeaten = missionModel->GetFirstlockLevel()) missionModel->SetCurrentLevelById(unbeaten->Id);
  // Just after a launch none may be current, as when all are beaten. The select button needs one: the last that is
  // open.
  for (int id = missionModel->LevelCount(); id > 0 && !missionModel->CurrentLevel; --id) {
    // With 12 levels, none current and results up to 9, the loop passes over 12, 11 and 10 and
    // settles on 9. Level 1 is taken even without a result.
    if (id == 1 || resultModel->GetById(id)) missionModel->SetCurrentLevelById(id);
  }
  // The current level must be settled by now, since the markers compare their ids with it when the
  // page fills.
  Show(missionModel->Current);
  view->StarCount->text = fmt::format("<color=#ffd40b>{}<sprite name=star>", resultModel->GetTotalStarCount());
}

void LevelScreenMediator::Show(std::shared_ptr<MissionVo> mission) {
  _selectedMission = mission;
  const auto next = missionModel->GetById(mission->MetaIndex + 1);
  // Read ahead of the call: arguments have no fixed order, and the move below could empty
  // `mission` before its count was read.
  const int unlock = mission->UnlockStarCount;
  view->OnUpdateMap(std::move(mission), missionModel->MissionCount(), resultModel->GetTotalStarCount(), unlock,
                    next ? next->UnlockStarCount : 0);
}

void LevelScreenMediator::OnNext() {
  if (view->blocked) return;
  PlaySound(AudioClipKey::Button);
  if (const auto next = missionModel->GetById(_selectedMission->MetaIndex + 1)) {
    // Past the last mission GetById finds nothing, and the coming-soon page opens instead. Once
    // that shows, a further step forward only clicks.
    Show(next);
  } else if (!view->IsComingSoon()) {
    view->ComingSoon(missionModel->MissionCount());
  }
}

void LevelScreenMediator::OnPrevious() {
  // From the coming-soon page the way back is to the last mission itself, which _selectedMission
  // still holds, not to the one before it.
  const auto previous =
      view->IsComingSoon() ? _selectedMission : missionModel->GetById(_selectedMission->MetaIndex - 1);
  if (view->blocked || !previous) return;
  PlaySound(AudioClipKey::Button);
  Show(previous);
}

void LevelScreenMediator::OnLevelSelected() {
  // Needs a current level. The markers send this event only after they have set one or found their
  // own id to be current.
  const LevelVo& level = *missionModel->CurrentLevel;
  view->SetPaging(fmt::format("-{}-", level.Id));
  view->SetObjectiveTitle(localizationService->GetText("ObjectiveTitleNumbered", level.Id));
  view->FillObjectives(level);
}

void LevelScreenMediator::OnAbort() {
  Leave();
  // The lobby opens 0.1 seconds after the screen has begun to empty.
  After(kLeaveSeconds, [this] {
    OpenScreen(GameElement::LobbyScreen);
    Dispatch(GamePlayEvent::GoBackLobbyScreen);
  });
}

void LevelScreenMediator::Leave() {
  UnlistenAll();
  // Stopped before hiding, or an OpenPage still waiting for its frame would pop the markers back
  // in afterwards.
  view->StopAllRoutines();
  view->HideAll(0, false);
}

}  // namespace game
