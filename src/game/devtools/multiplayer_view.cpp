/*
 * Links a view to the context above it and passes life-cycle changes on to the view's mediator.
 * Registration climbs the parents to find a context and makes the mediator there; later changes
 * take the same climb and act on the mediator that was kept.
 */
#include "game/devtools/multiplayer_view.h"

namespace game {

namespace {

constexpr int kMostLevels = 100;
constexpr auto kTooDeep = "A PanelView couldn't find a context. Loop limit reached.";
constexpr auto kNoContext =
    "A PanelView was added with no context. Views must be added into the hierarchy of their ContextView lest all hell "
    "break loose.";

}  // namespace

void MultiplayerView::Describe(Fields& fields) {
  fields("requiresContext", requiresContext);
  fields("registerWithContext", registerWithContext);
}

void MultiplayerView::AutoRegister(bool finalTry) {
  if (autoRegisterWithContext() && !registeredWithContext) bubbleToContext(*this, BubbleType::Add, finalTry);
}

void MultiplayerView::bubbleToContext(MultiplayerView& view, BubbleType type, bool finalTry) {
  int levels = 0;
  for (Ref<Object> above = view.object->Parent(); above && levels < kMostLevels; above = above->Parent(), ++levels) {
    const Ref<ContextView> owner = above->Get<ContextView>();
    if (owner && owner->GetContext()) return view.Deliver(*owner->GetContext(), type);
  }
  // A search that fails at OnAwake ends quietly here and is repeated at OnStart. That final try
  // falls back to the root context or throws.
  if (type != BubbleType::Add || !requiresContext || !finalTry) return;
  if (const Ref<Context> root = Context::Root()) return view.Deliver(*root, type);
  throw MediationError(fmt::format("{}\nView: {}", levels == kMostLevels ? kTooDeep : kNoContext, view.object->name));
}

void MultiplayerView::Deliver(Context& context, BubbleType type) {
  if (type == BubbleType::Add) {
    registeredWithContext = true;
    if (!_ownMediator && (_ownMediator = context.MakeMediator(*this))) _ownMediator->OnRegister();
  } else if (_ownMediator && type == BubbleType::Remove) {
    // Emptying the field first means that a second Remove finds no mediator and does nothing.
    const Ref<MediatorBase> mediator = std::exchange(_ownMediator, nullptr);
    mediator->Destroy();
    mediator->OnRemove();
    mediator->UnlistenAll();
  } else if (_ownMediator) {
    _ownMediator->SetEnabled(type == BubbleType::Enable);
  }
}

void MultiplayerEventView::ProcessEvent(MultiplayerViewEvent event, bool extraControl) {
  // While extraControl is false nothing is recorded, so a later call can still raise the event;
  // after that, insert reports a duplicate.
  if (extraControl && _eventFlags.insert(event).second) Dispatch(event);
}

}  // namespace game
