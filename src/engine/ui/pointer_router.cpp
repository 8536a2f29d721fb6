/*
 * Turns touches, the wheel and the back key into guarded calls on widgets' handlers, once per
 * Interface phase. A touch that begins on a widget leaves a Press, which remembers who takes the
 * press and who takes the drag, so later movement goes to them and not to whatever lies under the
 * finger by then. For a finger that lifts, Move runs before End, so the release already carries
 * the last position. The list of taken fingers is rebuilt by each Route, so an answer about a
 * finger holds until the next one.
 */
#include "engine/ui/pointer_router.h"

#include "engine/engine.h"
#include "engine/ui/placement.h"
#include "engine/ui/scroll_view.h"

namespace engine {
namespace {

/// In canvas units.
constexpr float kDragThreshold = 16;

// The result is a list of its own, so a handler that adds or removes components while being told
// does not disturb the loop in Tell.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Ref<Object>& object) {
  if (!object) return {};
  std::vector<Ref<Handler>> handlers = object->GetAll<Handler>();
  std::erase_if(handlers, [](const Ref<Handler>& handler) { return !handler.template As<Component>()->IsLive(); });
  return handlers;
}

// Starts at the object itself and climbs. Null when nothing up to the root has a live handler,
// which Tell accepts as nobody to tell.
template <class Handler>
Ref<Object> NearestWith(Ref<Object> object) {
  while (object && HandlersOn<Handler>(object).empty()) object = object->Parent();
  return object;
}

template <class Handler, class... Arguments>
void Tell(const Ref<Object>& object, void (Handler::*call)(const Arguments&...), const Arguments&... arguments) {
  for (const Ref<Handler>& handler : HandlersOn<Handler>(object)) {
    Guarded(object->name, [&] { ((*handler).*call)(arguments...); });
  }
}

Ref<Object> TopmostAt(Vec2 point) {
  const std::vector<Ref<Object>> hits = WidgetsAt(point);
  return hits.empty() ? nullptr : hits.front();
}

bool TakesPointerAt(const Placement& place, Vec2 point) {
  if (!place.touchable || (place.clip && !place.clip->Contains(point))) return false;
  const auto graphics = place.object->GetAll<Graphic>();
  // A widget without graphics lets the pointer through as well, since none_of holds for an empty
  // list.
  if (std::ranges::none_of(graphics, [](const auto& graphic) { return graphic->touchable && graphic->IsEnabled(); })) {
    return false;
  }
  // The clip is tested in screen space, but the rectangle in the object's own, so that turned and
  // scaled widgets are hit where they appear. A point that cannot be converted is a miss.
  const std::optional<Vec2> local = place.FromScreen(point);
  return local && place.rect.Contains(*local);
}

}  // namespace

std::vector<Ref<Object>> WidgetsAt(Vec2 screenPoint) {
  std::vector<Ref<Object>> hits;
  for (const Placement& place : PlaceVisible()) {
    if (TakesPointerAt(place, screenPoint)) hits.emplace_back(place.object);
  }
  // TopmostAt takes the front, so the last one placed has to come first.
  std::ranges::reverse(hits);
  return hits;
}

PointerRouter::PointerRouter() {
  Engine::Current().At(Phase::Interface, [this] { Route(); });
}

bool IsTakenByInterface(int fingerId) { return PerRun<PointerRouter>().Took(fingerId); }

bool IsPointerTakenByInterface() {
  const std::vector<Touch>& touches = Input::Touches();
  return !touches.empty() && IsTakenByInterface(touches.front().fingerId);
}

void PointerRouter::Route() {
  _taken.clear();
  for (const Touch& touch : Input::Touches()) {
    // A new touch gets no Move in its first frame: Begin has already set its position.
    if (touch.phase == TouchPhase::Began) {
      if (Begin(touch)) _taken.push_back(touch.fingerId);
      continue;
    }
    const auto press = std::ranges::find(_presses, touch.fingerId, [](const Press& each) { return each.pointer.id; });
    // A finger that the world had lifts over a widget: the release is the widget's, not a tap on what lies behind it.
    if (press != _presses.end() || (touch.IsOver() && TopmostAt(touch.position))) _taken.push_back(touch.fingerId);
    if (press == _presses.end()) continue;
    Move(*press, touch);
    if (touch.IsOver()) {
      End(*press, touch);
      _presses.erase(press);
    }
  }
  if (Input::Wheel() != 0) {
    const Ref<Object> scrolled = NearestWith<ScrollView>(TopmostAt(Input::PointerPosition()));
    if (scrolled) scrolled->Get<ScrollView>()->ScrollByWheel(Input::Wheel());
  }
  if (Input::WasPressed(Key::Back)) GoBack();
}

bool PointerRouter::Begin(const Touch& touch) {
  const Ref<Object> hit = TopmostAt(touch.position);
  // A press on no widget at all also takes the focus away, so this comes before the early return.
  if (focused && !(hit && hit->IsBelow(*focused->object))) Guarded("Blur", [this] { focused->Blur(); });
  if (!hit) return false;

  const Pointer pointer{.id = touch.fingerId, .position = touch.position, .pressPosition = touch.position};
  // The two are looked up separately: for a button inside a ScrollView, the button is pressed and
  // the view is dragged. Either may be null, and the finger is taken all the same.
  _presses.push_back({pointer, NearestWith<IPressHandler>(hit), NearestWith<IDragHandler>(hit)});
  Tell(_presses.back().pressed, &IPressHandler::OnPointerDown, pointer);
  return true;
}

void PointerRouter::Move(Press& press, const Touch& touch) {
  Pointer& pointer = press.pointer;
  // The exchange stores the new position and yields the old one, so delta is the movement since
  // the last frame.
  pointer.delta = touch.position - std::exchange(pointer.position, touch.position);
  if (!press.dragged || pointer.delta == Vec2(0)) return;

  if (!pointer.dragging) {
    // Measured from where the finger came down, so slow movement adds up. At a scale factor of 2
    // it takes 32 pixels.
    if (Distance(pointer.position, pointer.pressPosition) < kDragThreshold * Canvas::ScaleFactor()) return;
    pointer.dragging = true;
    // The pressed object is released and forgotten once another one takes the drag, so End cannot
    // click it. An object that takes both keeps its press.
    if (press.pressed != press.dragged) Tell(std::exchange(press.pressed, {}), &IPressHandler::OnPointerUp, pointer);
    Tell(press.dragged, &IDragHandler::OnBeginDrag, pointer);
  }
  Tell(press.dragged, &IDragHandler::OnDrag, pointer);
}

void PointerRouter::End(const Press& press, const Touch& touch) {
  // Decided before OnPointerUp, whose handler may change what lies under the finger. A touch that
  // is over in any phase but Ended never clicks.
  const bool clicked = touch.phase == TouchPhase::Ended && press.pressed && !press.pressed->IsDoomed() &&
                       NearestWith<IPressHandler>(TopmostAt(touch.position)) == press.pressed;
  Tell(press.pressed, &IPressHandler::OnPointerUp, press.pointer);
  if (clicked) Tell(press.pressed, &IPressHandler::OnPointerClick, press.pointer);
  if (press.pointer.dragging) Tell(press.dragged, &IDragHandler::OnEndDrag, press.pointer);
}

void PointerRouter::GoBack() {
  // One key press does one thing: it ends the focus, or is swallowed while panels are on their
  // way, or goes to the last open panel.
  if (focused) {
    Guarded("Blur", [this] { focused->Blur(); });
  } else if (PerRun<PanelsOnTheirWay>().Any()) {
    return;
  } else if (const std::vector<Ref<Object>> panels = OpenPanels(); !panels.empty()) {
    Tell(panels.back(), &IBackKeyHandler::OnBackKey);
  }
}

}  // namespace engine
