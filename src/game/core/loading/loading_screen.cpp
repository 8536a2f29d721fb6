#include "game/core/loading/loading_screen.h"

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
  fields.Operation("OnReport", [this] { Dispatch(LoadingEvent::Report); });
}

void LoadingScreenView::FitSplash() {
  const Ref<Object> splash = object->Find("Image");
  const Ref<Image> picture = splash ? splash->Get<Image>() : nullptr;
  if (!picture || !picture->sprite) return;
  const float width = RectOf(*object).Size().x;
  if (width == 0 || width == _lastSplashParentWidth) return;

  const Vec2 native = picture->sprite.NativeSize();
  const Ref<Widget> widget = splash->Get<Widget>();
  widget->SetAnchors({0, 0.5f}, {1, 0.5f});
  widget->SetPivot(Vec2(0.5f));
  widget->SetAnchoredPosition(Vec2(0));
  widget->SetSizeDelta({0, width * native.y / native.x});
  _lastSplashParentWidth = width;
}

void LoadingScreenMediator::OnRegister() {
  Listen(view, LoadingEvent::Report, [this] {
    Dispatch(SystemEvent::ReportError, ErrorReporter{ErrorCode::UserError, ErrorSource::Loading, {}, {}});
  });
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>());
  view->UserId->text = fmt::format("User: {}", Host().preferences->GetInt("UserId"));
  view->Version->text = "Version: " + Host().application->Facts().version;
}

}  // namespace game
