/*
 * Shows one squad member's health, name and captaincy, and lets the player choose it as captain or
 * revive it by watching an ad. The HUD fills a portrait through SetHudCharVo, and until then the
 * view has no member and the update handlers skip it. Health and captain events reach all
 * portraits, and each picks out its own by key or object. A revive runs from OnRevive through the
 * ad to OnAdClosed, which ends in Revive or GiveUp; AdActive keeps pause requests out in the
 * meantime.
 */
#include "game/ui/level/hud/portrait.h"

#include "game/core/events/events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/localization/translate.h"
#include "game/core/names/names.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/services/ads/ad_service.h"
#include "game/services/tracking/tracking_service.h"

namespace game {

namespace {

/// Game seconds for which pause requests stay ignored, as the ad hands the focus back.
constexpr float kAfterAd = 3;

// Maps health from 0 to 1 onto the ring: 0.6 gives 0.3, 0.1 is raised from 0.05 to 0.1 so that a
// survivor still shows something, and 1 gives 0.52. Zero is handled first, or it would get the
// sliver as well.
float RingFill(float health) {
  constexpr float kHalf = 0.5f;
  constexpr float kFull = 0.52f;
  constexpr float kSliver = 0.1f;
  if (health == 0) return 0;
  const float fill = health * kHalf;
  return std::abs(fill - kHalf) < 0.01f ? kFull : std::max(fill, kSliver);
}

}  // namespace

REGISTER_COMPONENT(HudCharView);

void HudCharView::Describe(Fields& fields) {
  fields.Require("TypeImages", TypeImages);
  fields.Require("NameLabel", NameLabel);
  fields.Require("NameLayer", NameLayer);
  fields.Require("Avatar", Avatar);
  fields.Require("ReviveButton", ReviveButton);
  fields.Require("Type", Type);
  fields.Require("FullBg", FullBg);
  fields.Require("OwnToggle", OwnToggle);
  fields("ReviveUsed", ReviveUsed);
  fields.Operation("OnToggleChanged", &HudCharView::OnToggleChanged);
  fields.Operation("OnRevive", &HudCharView::OnRevive);
}

void HudCharView::SetVo(std::shared_ptr<AssignedTrooperVo> vo) {
  _vo = std::move(vo);
  const TrooperVo& trooper = *_vo->PlayerTrooper->Trooper;
  Avatar->sprite = Sprite::Load(trooper.Asset->Thumbnail);
  Type->sprite = TypeImages.at(static_cast<std::size_t>(trooper.SkillType));
}

// Needs a member set by SetVo. Only a health of exactly 0 counts as dead; then the name is hidden
// and LastDead lets the mediator record this member in the game model.
void HudCharView::UpdateHealth() {
  const bool alive = _vo->NormalizedHealth != 0;
  ChangeState(alive);
  FullBg->fillAmount = RingFill(_vo->NormalizedHealth);
  if (alive) return;
  NameLayer->SetActive(false);
  Dispatch(HudCharEvent::LastDead);
}

void HudCharView::ChangeState(bool alive) {
  Avatar->object->SetActive(true);
  Avatar->grey = !alive;
  OwnToggle->object->SetActive(alive);
  // Takes the toggle's place once the member has fallen, unless ReviveUsed rules it out.
  ReviveButton->SetActive(!alive && !ReviveUsed);
}

void HudCharView::ShowAsCaptain(bool captain) {
  // Marks the change as coming from the model, so that OnToggleChanged does not send it back as a
  // new choice of captain.
  _following = true;
  OwnToggle->SetOn(captain);
  _following = false;
  // Set directly too, so the name is right whether or not SetOn reports a change.
  NameLayer->SetActive(captain);
}

void HudCharView::OnToggleChanged() {
  NameLayer->SetActive(OwnToggle->IsOn());
  if (OwnToggle->IsOn() && !_following) Dispatch(HudCharEvent::CharSelected);
}

void HudCharMediator::OnRegister() {
  Listen(view, HudCharEvent::CharSelected, &HudCharMediator::OnCharSelected);
  Listen(view, HudCharEvent::Revive, &HudCharMediator::OnRevive);
  Listen(view, HudCharEvent::LastDead, [this] { gameModel->LastDeadTrooperVo = view->Vo(); });
  Listen(TrooperEvent::Damaged, &HudCharMediator::OnHealthChanged);
  Listen(TrooperEvent::Healed, &HudCharMediator::OnHealthChanged);
  Listen(HudCharEvent::Update, &HudCharMediator::OnHealthChanged);
  Listen(GamePlayEvent::CaptainUpdated, &HudCharMediator::OnCaptainUpdated);
  // OnRevive reads this flag to know whether its ad interrupts a failure.
  Listen(GamePlayEvent::Failed, [this] { _failing = true; });
  Listen(GamePlayEvent::CancelFail, [this] { _failing = false; });
}

// SetVo comes first because the rest reads the member. UpdateHealth comes last because it hides
// the name of a fallen member, which ShowAsCaptain may just have shown.
void HudCharMediator::SetHudCharVo(const std::string& trooperKey) {
  view->SetVo(teamModel->GetAssignedByKey(trooperKey));
  view->NameLabel->text = localizationService->GetText(trooperKey);
  // The plate follows a change of language made while the level runs.
  if (const auto label = view->NameLabel->object->Get<LocalizedLabel>()) label->SetKey(trooperKey);
  OnCaptainUpdated(teamModel->Captain());
  view->UpdateHealth();
}

const std::string& HudCharMediator::Key() const { return view->Vo()->PlayerTrooper->TrooperKey; }

void HudCharMediator::OnHealthChanged(const std::string& trooperKey) {
  if (view->Vo() && view->Vo()->PlayerTrooper && Key() == trooperKey) view->UpdateHealth();
}

void HudCharMediator::OnCaptainUpdated(const Ref<Object>& captain) {
  if (view->Vo()) view->ShowAsCaptain(captain && captain == view->Vo()->TrooperObject);
}

void HudCharMediator::OnCharSelected() {
  // A choice made before the level camera is ready is ignored.
  if (!gameModel->LevelCameraReady) return;
  teamModel->SetCaptain(view->Vo()->TrooperObject);
  Dispatch(TrooperEvent::Update, view->Vo()->TrooperObject);
}

void HudCharMediator::OnRevive() {
  // The button outlasts a revive by the countdown, until the HUD fills the portraits again.
  if (view->Vo()->NormalizedHealth > 0 || adService->IsShowing() || IsListening(AdEvent::AdClosed)) return;
  // Registered before Show, so that the closing cannot be missed. The flag is copied now, since
  // the CancelFail sent below resets _failing.
  Listen(AdEvent::AdClosed, [this, failing = _failing](const std::string& zone) { OnAdClosed(zone, failing); });
  // Set before the ad takes the focus, as the HUD would otherwise answer the focus change with a
  // pause.
  gameModel->AdActive = true;
  if (!adService->Show(AdZone::Rewarded, AdShowType::Now)) {
    gameModel->AdActive = false;
    Unlisten(AdEvent::AdClosed);
    return;
  }
  trackingService->Event("Revive", "Started", Key());
  Dispatch(GamePlayEvent::CancelFail);
  Dispatch(GamePlayEvent::SetTimescale, 0);
}

void HudCharMediator::OnAdClosed(const std::string& zone, bool calledOffFailure) {
  Log::Info("{}", zone);
  Log::Info("{}", AdZone::Rewarded);
  // The closing of an ad from another zone leaves the listener in place.
  if (zone != AdZone::Rewarded) return;
  Log::Info("adService.CurrentRewardAmount: {}", adService->CurrentRewardAmount());
  Unlisten(AdEvent::AdClosed);
  // A reward of zero counts as an ad that was not watched to its end. Either way the timescale,
  // stopped in OnRevive, returns to 1 afterwards.
  adService->CurrentRewardAmount() > 0 ? Revive() : GiveUp(calledOffFailure);
  Dispatch(GamePlayEvent::SetTimescale, 1);
}

void HudCharMediator::Revive() {
  view->Vo()->Revive();
  trackingService->Event("Revive", "Completed", Key());
  ++gameModel->TeamCount;
  Dispatch(GamePlayEvent::ActivateInput);
  Dispatch(GamePlayEvent::UpdateExtratinPoint);
  // Reaches this portrait's OnHealthChanged, which refills the ring and brings back the toggle.
  Dispatch(HudCharEvent::Update, Key());
  // Makes the HUD load its portraits again, now with the member alive.
  Dispatch(TrooperEvent::TeamCreated);
  AfterAd();
  Dispatch(TrooperEvent::Update);
}

/// Not a routine, which would end when a cinematic hides the portraits.
void HudCharMediator::AfterAd() {
  Tween::Call(Ref(this), kAfterAd, [this] { gameModel->AdActive = false; });
}

void HudCharMediator::GiveUp(bool calledOffFailure) {
  gameModel->AdActive = false;
  // Raises the failure again if the ad had called it off, or if the whole squad is dead by now.
  // Otherwise the level simply goes on.
  if (calledOffFailure || teamModel->IsAllDead()) Dispatch(GamePlayEvent::Failed);
}

}  // namespace game
