/*
 * Shows the version and user id while the game loads, fits the splash picture to the screen's
 * width and turns a press of the report button into an error report. The view raises the event and
 * holds the labels; the mediator fills them and dispatches the report.
 */
#include "game/core/loading/loading_screen.h"

#include "engine/assets/content.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "game/core/errors/error_reporter.h"
#include "game/core/events/lobby_events.h"
#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(LoadingScreenView);

void LoadingScreenView::Describe(Fields& fields) {
  fields.Require("Version", Version);
  fields.Require("UserId", UserId);
  fields.Operation("OnReport", &LoadingScreenView::OnReport);
}

namespace {

/// Equal but for the rounding of single-precision arithmetic.
bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000. The tiny lower bound is needed for
  // two zeros, which a strict comparison with 0 would call different.
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

void LoadingScreenView::FitSplash() {
  if (!_splashRectTransform) {
    const Ref<Object> splash = object->Find("Image");
    _splashRectTransform = splash ? splash->Get<Widget>() : nullptr;
    // Nothing is remembered on failure, so the next call searches again.
    if (!_splashRectTransform) return;
  }
  const Ref<Object> parent = _splashRectTransform->object->Parent();
  const Ref<Image> picture = _splashRectTransform->object->Get<Image>();
  if (!parent || !picture || !picture->sprite) return;
  const float width = RectOf(*parent).Size().x;
  // A width of zero gives nothing to fit to, and an unchanged one needs no work. Neither updates
  // the stored width, so a later call can still do the fitting.
  if (Approximately(width, 0) || Approximately(width, _lastSplashParentWidth)) return;

  const Vec2 native = picture->sprite.NativeSize();
  const float aspect = native.x / native.y;
  _splashRectTransform->SetAnchors({0, 0.5f}, {1, 0.5f});
  _splashRectTransform->SetPivot(Vec2(0.5f));
  _splashRectTransform->SetAnchoredPosition(Vec2(0));
  // The anchors span the parent's width, so 0 here means exactly as wide as the parent. The height
  // is absolute: a 1600 by 900 picture in a parent 800 wide becomes 450 high.
  _splashRectTransform->SetSizeDelta({0, width / aspect});
  _lastSplashParentWidth = width;
}

void LoadingScreenMediator::OnRegister() {
  Listen(view, LoadingEvent::Report, &LoadingScreenMediator::OnReport);
  // An empty list hides the top bar.
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>());
  Content::UnloadUnused();
  view->UserId->text = fmt::format("User: {}", Host().preferences->GetInt("UserId"));
  view->Version->text = "Version: " + Host().application->Facts().version;
}

void LoadingScreenMediator::OnReport() {
  Dispatch(SystemEvent::ReportError, ErrorReporter{ErrorCode::UserError, ErrorSource::Loading, {}, {}});
}

}  // namespace game
