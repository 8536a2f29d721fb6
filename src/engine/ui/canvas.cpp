/*
 * Keeps the enabled canvases of a run in a list and lays out the outermost ones in each layout
 * phase. OnEnable and OnDisable maintain the list. The layout pass takes a filtered copy of it,
 * fits canvases on the screen to the window, then lets arrangers and widgets below settle their
 * places. OpenPanels reads the hierarchy instead, through what PlaceVisible returns.
 */
#include "engine/ui/canvas.h"

#include "engine/assets/fields.h"
#include "engine/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/placement.h"
#include "engine/ui/pointer_router.h"

namespace engine {
namespace {

// The search starts at the parent, so that the canvas cannot find itself.
bool IsOutermost(const Canvas& canvas) {
  const Ref<Object> parent = canvas.object->Parent();
  return !parent || !parent->GetInParent<Canvas>();
}

// Puts the bottom left corner at world (0, 0), whatever the pivot. In a window of 2560 by 1440 the
// scale is 1440 / 1080 = 1.33 and the size 1920 by 1080 units, which again spans 2560 by 1440
// pixels.
void FitToScreen(const Canvas& canvas) {
  const Ref<Widget> widget = canvas.object->Get<Widget>();
  const Vec2 pixels = Screen::Size();
  const Vec3 position{pixels * widget->Pivot(), 0};
  const Vec3 scale{Canvas::ScaleFactor()};
  widget->SetSize({Canvas::kHeight * Screen::Aspect(), Canvas::kHeight});
  if (canvas.object->Position() != position) canvas.object->SetPosition(position);
  if (canvas.object->LocalScale() != scale) canvas.object->SetLocalScale(scale);
}

/// The enabled canvases of a run, and the work they need each frame.
class Canvases {
 public:
  Canvases() {
    PerRun<PointerRouter>();
    Engine::Current().At(Phase::Layout, [this] {
      for (const Ref<Canvas>& canvas : OutermostCanvases()) Guarded("Layout", [&] { LayOut(*canvas); });
    });
  }

  std::vector<Ref<Canvas>> enabled;

 private:
  // A canvas inside another gets no call of its own; the walk from the outermost one covers its
  // widgets too.
  void LayOut(const Canvas& canvas) {
    if (canvas.IsOnScreen()) FitToScreen(canvas);
    _widgets.clear();
    _arrangers.clear();
    canvas.object->Walk(Inactive::Skip, [this](const Object& object) {
      if (Widget* widget = object.Get<Widget>().Get()) _widgets.push_back(widget);
      if (Arranger* arranger = object.Get<Arranger>().Get()) _arrangers.push_back(arranger);
    });
    // Arrangers run in reverse of the walk, so that an inner one has settled before the one around
    // it. Widgets are placed only after that, in the order of the walk.
    for (auto deepest = _arrangers.rbegin(); deepest != _arrangers.rend(); ++deepest) {
      if ((*deepest)->IsEnabled()) (*deepest)->Arrange();
    }
    for (Widget* widget : _widgets) widget->Place();
  }

  // Scratch lists, kept for their memory.
  std::vector<Widget*> _widgets;
  std::vector<Arranger*> _arrangers;
};

}  // namespace

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(WidgetGroup);
REGISTER_COMPONENT(Mask);
REGISTER_COMPONENT(PanelLayer);

void Canvas::Describe(Fields& fields) {
  fields("Space", space);
  fields("Order", order);
  fields("FaceCamera", faceCamera);
}

void Canvas::OnAwake() {
  if (object->Get<Widget>()) return;
  const Ref<Widget> widget = object->Add<Widget>();
  widget->SetSizeDelta(Vec2(0));
  // With no size delta, these anchors make an inner canvas fill its parent.
  if (!IsOutermost(*this)) widget->SetAnchors(Vec2(0), Vec2(1));
}

void Canvas::OnEnable() {
  auto& enabled = PerRun<Canvases>().enabled;
  const auto idOf = [](const Ref<Canvas>& canvas) { return canvas->object->Id(); };
  // Keeps the list sorted by object id, whatever the order of enabling: 5 goes between 3 and 7.
  enabled.insert(std::ranges::upper_bound(enabled, object->Id(), {}, idOf), this);
  // One behind the models may be a panel that is about to get its parent.
  if (space == CanvasSpace::Screen && !object->Parent()) FitToScreen(*this);
}

void Canvas::OnDisable() { std::erase(PerRun<Canvases>().enabled, this); }

float Canvas::ScaleFactor() { return static_cast<float>(Screen::Height()) / kHeight; }

void WidgetGroup::Describe(Fields& fields) {
  fields("Alpha", alpha);
  fields("Grey", grey);
  fields("Touchable", touchable);
}

std::vector<Ref<Canvas>> OutermostCanvases() {
  // A copy, so a canvas may be enabled or disabled while the caller goes through the result.
  std::vector<Ref<Canvas>> canvases = PerRun<Canvases>().enabled;
  std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !IsOutermost(*canvas); });
  return canvases;
}

std::vector<Ref<Object>> OpenPanels() {
  std::vector<Ref<Object>> panels;
  for (const Placement& place : PlaceVisible()) {
    if (!place.object->Get<PanelLayer>()) continue;
    std::ranges::copy_if(place.object->Children(), std::back_inserter(panels),
                         [](const Ref<Object>& panel) { return panel->IsActive() && !panel->IsDoomed(); });
  }
  return panels;
}

}  // namespace engine
