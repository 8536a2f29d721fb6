/*
 * Turns a panel's name into a request and dispatches it on the root context; nothing here builds
 * the panel. The view class starts its closing animations at once and dispatches the button's
 * event after the delay.
 */
#include "game/core/screen/panel.h"

#include "engine/anim/animation.h"
#include "engine/ioc/context.h"

namespace game {

void OpenPanel(std::shared_ptr<IPanelVo> vo) { Context::Root()->Dispatch(ScreenEvent::OpenPanel, std::move(vo)); }

void OpenScreen(std::string name) { OpenPanel(std::make_shared<PanelVo>(std::move(name))); }

void OpenPopup(std::string name) { OpenPanel(std::make_shared<PanelVo>(std::move(name), kPopupLayer, false)); }

void GoBackFrom(Object& panel) {
  // A doomed panel has already gone back, and a second Back would take another step through the
  // history.
  if (panel.IsDoomed()) return;
  Context::Root()->Dispatch(ScreenEvent::Back);
  panel.Destroy();
}

void CoreView::Describe(Fields& fields) {
  fields("DispatchDelay", DispatchDelay);
  fields("CloseAnimations", CloseAnimations);
}

void CoreView::DispatchDelayed(EventKey key, float delay) {
  PlayAnimations();
  After(delay, [this, key] { Dispatch(key); });
}

void CoreView::PlayByIndex(Animation& animation, int index) { animation.Play(index); }

void CoreView::PlayAnimations() {
  for (const Ref<Animation>& animation : CloseAnimations) PlayByIndex(*animation, 0);
}

}  // namespace game
