/*
 * Plays a quest's dialog as a chain of coroutines. The mediator stops play, turns text keys into
 * texts and speakers into objects, and hands the list to the view with index 0. Dialog starts Line
 * for that index, and Line calls Dialog with the next one, so the index alone carries the
 * progress. An index equal to the list's length gives the camera back to LevelCamera, and after a
 * pause ActiveInput tells the mediator to resume play. A closing shot breaks the chain before
 * that.
 */
#include "game/level/cameras/focus_camera.h"

#include "engine/render/camera.h"
#include "game/core/events/events.h"
#include "game/core/localization/localization_service.h"
#include "game/level/cameras/level_camera.h"
#include "game/level/popups/bubble.h"
#include "game/model/team/team_model.h"
#include "game/squad/units/damage_taker.h"
#include "game/squad/units/markers.h"

namespace game {

namespace {

/// The camera stands in front of the speaker and above him, and looks at a point behind him. Metres.
constexpr float kInFront = 12;
constexpr float kAbove = 7;
constexpr float kBehind = 7;
constexpr float kClosingShotSeconds = 3;
constexpr float kHomecomingPause = 0.2f;
constexpr float kSettleSeconds = 1;
/// A bubble is seen from the rig until the camera first leaves it.
constexpr float kDistantBubbleScale = 2.5f;

// Half a second plus a hundredth for each metre: 100 metres take 1.5 seconds.
float FlightSeconds(float metres) { return metres / 100 + 0.5f; }

}  // namespace

REGISTER_COMPONENT(FocusCamera);

void FocusCamera::OnAwake() {
  _lvlCam = object->Get<LevelCamera>();
  _cam = _lvlCam->cam->object;
  _focusCam = kZero;
}

void FocusCamera::Dialog(std::shared_ptr<QuestDialogList> lines, std::size_t no) {
  _staticCam = false;
  if (no < lines->Dialog.size()) {
    QuestDialog& line = lines->Dialog[no];
    if (line.FocusDuration < 0) {
      // The flag must be set before the duration is overwritten, because Line sees only the 3
      // seconds and no longer the negative mark.
      _staticCam = true;
      line.FocusDuration = kClosingShotSeconds;
    }
    Start(Line(std::move(lines), no));
  } else {
    // A tween that still runs would overwrite the position set next.
    Tween::KillAll(_cam);
    _cam->SetLocalPosition(kZero);
    _inFocus = false;
    _lvlCam->SetEnabled(true);
    Start(FixCam());
  }
}

Routine FocusCamera::Line(std::shared_ptr<QuestDialogList> lines, std::size_t no) {
  const QuestDialog& line = lines->Dialog[no];
  FocusTarget = line.FocusTarget;
  // The camera stays where the line before left it, and the bubble comes without a flight.
  // _inFocus keeps its value too, so the bubble's scale still fits the place it is seen from.
  if (!FocusTarget || line.FreezeCam) {
    _animTime = 0;
  } else {
    _inFocus = true;
    _lvlCam->SetEnabled(false);
    _focusCam = FocusTarget->Position() + FocusTarget->Forward() * kInFront + kUp * kAbove;
    // The aim is 19 metres back and 7 down, about 20 degrees of pitch, so the ray passes some 2.6
    // metres above the speaker's position.
    _focusDirection = FocusTarget->Position() - FocusTarget->Forward() * kBehind - _focusCam;
    _animTime = line.CutTransition ? 0 : FlightSeconds(Distance(_cam->Position(), _focusCam));
    Tween::KillAll(_cam);
    Tween::Rotate(_cam, LookRotation(_focusDirection), _animTime).Ease(Ease::InOutQuad);
    Tween::Move(_cam, _focusCam, _animTime).Ease(Ease::InOutQuad);
  }
  co_await Seconds(_animTime);
  if (!line.DialogKey.empty() && FocusTarget) {
    Bubble::Get(FocusTarget, line.DialogKey, line.FocusDuration, _inFocus ? 1 : kDistantBubbleScale);
  }
  co_await Seconds(line.FocusDuration);
  // Nothing after a closing shot switches LevelCamera on or sends ActiveInput, so the view holds.
  if (_staticCam) co_return;

  if (no + 1 < lines->Dialog.size()) {
    Dialog(std::move(lines), no + 1);
    co_return;
  }
  // Home is the rig's origin, so the length of the local position is the distance left to fly.
  _animTime = FlightSeconds(Length(_cam->LocalPosition()));
  Tween::KillAll(_cam);
  Tween::LocalMove(_cam, kZero, _animTime).Ease(Ease::InOutQuad);
  Tween::LocalRotate(_cam, {LevelCamera::kPitch, 0, 0}, _animTime).Ease(Ease::InOutQuad);
  co_await Seconds(_animTime + kHomecomingPause);
  // Read before the call, since the move into the parameter may empty `lines` before the other
  // argument is evaluated.
  const std::size_t length = lines->Dialog.size();
  Dialog(std::move(lines), length);
}

Routine FocusCamera::FixCam() {
  // LevelCamera already follows again during this second; input returns only after it.
  co_await Seconds(kSettleSeconds);
  Tween::KillAll(_cam);
  _cam->SetLocalPosition(kZero);
  Dispatch(FocusCameraEvent::ActiveInput);
}

void FocusCameraMediator::OnRegister() {
  Listen(GamePlayEvent::Dialog, &FocusCameraMediator::OnDialog);
  Listen(view, FocusCameraEvent::ActiveInput, &FocusCameraMediator::OnDialogEnded);
}

/// The lines are prepared where they stand: the quest that sent them keeps the texts and the speakers.
void FocusCameraMediator::OnDialog(const std::shared_ptr<QuestDialogList>& lines) {
  // The first line decides for the whole dialog whether play stops. An empty list throws here.
  if (!lines->Dialog.at(0).FreezeCam) {
    Dispatch(GamePlayEvent::DeactivateInput);
    Dispatch(TrooperEvent::Stop);
    Dispatch(GamePlayEvent::EnebleCinematic);
    Dispatch(GamePlayEvent::HideArrow);
  }
  for (QuestDialog& line : lines->Dialog) {
    if (!line.DialogKey.empty()) line.DialogKey = localizationService->GetText(line.DialogKey);
    // A line without a character keeps the target that the quest gave it.
    if (line.Char != CharEnum::None) line.FocusTarget = Speaker(line.Char);
  }
  ShowCaptainIcon(false);
  view->Dialog(lines, 0);
}

void FocusCameraMediator::OnDialogEnded() {
  Dispatch(GamePlayEvent::ActivateInput);
  Dispatch(GamePlayEvent::DisableCinematic);
  Dispatch(GamePlayEvent::ShowArrow);
  ShowCaptainIcon(true);
}

/// The captain speaks for one who is absent or dead.
Ref<Object> FocusCameraMediator::Speaker(CharEnum who) const {
  const auto member = teamModel->GetAssignedByKey(fmt::format("char0{}", static_cast<int>(who)));
  const Ref<Object> trooper = member ? member->TrooperObject : nullptr;
  return trooper && !IsDeadUnit(*trooper) ? trooper : teamModel->Captain();
}

void FocusCameraMediator::ShowCaptainIcon(bool show) const {
  const Ref<Object> captain = teamModel->Captain();
  if (const Ref<CaptainIconView> icon = captain ? captain->GetInChildren<CaptainIconView>() : nullptr) {
    show ? icon->Show() : icon->Hide();
  }
}

}  // namespace game
