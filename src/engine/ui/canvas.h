#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

/// Where a canvas is drawn, from back to front.
enum class CanvasSpace {
  Scene,         ///< Stands in the 3-D scene, read along its forward axis: signs, world sprites and world text.
  OverScene,     ///< The same, but nothing in the scene hides it.
  BehindModels,  ///< On the screen, under the models that overlay cameras draw.
  Screen,
};

/// Shows the images and texts on its object and below, parents first. Disabling it hides them.
///
/// On the screen the outermost canvas is 1080 units high and as wide as the window needs, and world positions below it
/// are screen pixels. A canvas inside another changes only where and in what order its part is drawn.
class Canvas : public Component {
 public:
  static constexpr float kHeight = 1080;

  explicit Canvas(CanvasSpace space = CanvasSpace::Screen, int order = 0) : space(space), order(order) {}

  void Describe(Fields& fields) override;
  /// Adds a Widget if the object has none.
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsOnScreen() const { return space == CanvasSpace::Screen || space == CanvasSpace::BehindModels; }
  /// Screen pixels for each unit of a canvas on the screen.
  static float ScaleFactor();

  CanvasSpace space;
  /// Higher is drawn later. Among equals in the scene, the nearer is.
  int order;
  /// In the scene: drawn square to the main camera, however the object is turned.
  bool faceCamera = false;
};

/// Fades, greys or shields from pointers everything on its object and below.
class WidgetGroup : public Component {
 public:
  void Describe(Fields& fields) override;

  Tween FadeTo(float to, float seconds) { return Tween::Field(Ref(this), &WidgetGroup::alpha, to, seconds); }

  float alpha = 1;
  bool grey = false;
  bool touchable = true;
};

/// Cuts everything on its object and below to its rectangle, for the eye and for pointers. On the screen only.
class Mask : public Component {};

/// Its active children are open panels, the last on top.
class PanelLayer : public Component {};

/// For a view or mediator on a panel's own object. The back key goes to the topmost open panel alone; a panel without
/// a handler swallows it.
class IBackKeyHandler {
 public:
  virtual ~IBackKeyHandler() = default;
  virtual void OnBackKey() = 0;
};

/// The panels that have been asked for and are still being made; each holds a copy of the lease. Meanwhile the back key
/// reaches no panel: it would close the one that asked, and the new one would then open over what lay beneath.
struct PanelsOnTheirWay {
  std::shared_ptr<const bool> lease = std::make_shared<const bool>();
  bool Any() const { return lease.use_count() > 1; }
};

/// From the bottom up.
std::vector<Ref<Object>> OpenPanels();

/// Where a screen point falls in the plane of a widget, in that widget's own space. Nothing when it misses the plane.
std::optional<Vec2> ScreenToLocal(const Object& widget, Vec2 screenPoint);
/// The screen pixels that a widget spans.
Rect ScreenRectOf(const Object& widget);

}  // namespace engine
