/*
 * Paints an image as fans of corners. A sprite with a slice width becomes a grid of three by three
 * whose rim keeps its width; anything else becomes one outline, cut by its fill or to a circle.
 * Image::Paint makes a short-lived ImagePainter with its own copy of the rectangle, which is
 * fitted or shortened and snapped before any corner is made, since positions and gradient are both
 * read from it.
 */
#include "engine/ui/image.h"

#include "engine/engine.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

/// Far enough, in canvas units, to be off any screen.
constexpr float kFar = 6000;

bool IsRound(Fill fill) { return fill == Fill::Clockwise || fill == Fill::CounterClockwise; }

/// The part of a unit square that a straight fill shows.
Rect FilledPart(Fill fill, float amount) {
  switch (fill) {
    case Fill::Rightward:
      return {{0, 0}, {amount, 1}};
    case Fill::Leftward:
      return {{1 - amount, 0}, {1, 1}};
    case Fill::Upward:
      return {{0, 0}, {1, amount}};
    case Fill::Downward:
      return {{0, 1 - amount}, {1, 1}};
    // Round fills count as whole here. Outline deals with those below 1 before it asks.
    default:
      return {{0, 0}, {1, 1}};
  }
}

/// A fan over the unit square, from its centre out to where a hand would sweep it.
std::vector<Vec2> Sector(float fromDegrees, float toDegrees) {
  const auto onEdge = [](float degrees) {
    const Vec2 way{std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)};
    // Dividing by the longer component pushes the direction out to the square's edge: 0 degrees
    // gives (0.5, 1), 45 degrees gives the corner (1, 1).
    return 0.5f + 0.5f * way / std::max(std::abs(way.x), std::abs(way.y));
  };
  std::vector<Vec2> points{Vec2(0.5f), onEdge(fromDegrees)};
  // Adds each corner of the square strictly between the two angles, or a straight line would cut
  // it off. From 100 to 200 degrees, the first is 135 and the next, 225, is too far.
  for (float corner = std::floor((fromDegrees + 45) / 90) * 90 + 45; corner < toDegrees; corner += 90) {
    points.push_back(onEdge(corner));
  }
  points.push_back(onEdge(toDegrees));
  return points;
}

/// The circle within the unit square.
std::vector<Vec2> Circle() {
  constexpr int kStepDegrees = 10;
  std::vector<Vec2> points;
  for (int degrees = 0; degrees < 360; degrees += kStepDegrees) {
    const float angle = static_cast<float>(degrees) * kDegToRad;
    points.push_back(0.5f + 0.5f * Vec2(std::sin(angle), std::cos(angle)));
  }
  return points;
}

Rect FitInside(Rect rect, Vec2 proportions) {
  // The tighter axis decides: a 50 by 50 picture in 200 by 100 has room for 4 and 2, so it is
  // drawn at 100 by 100 in the middle. Both proportions must be above zero.
  const Vec2 room = rect.Size() / proportions;
  const Vec2 half = proportions * std::min(room.x, room.y) / 2.f;
  return {rect.Center() - half, rect.Center() + half};
}

class ImagePainter {
 public:
  ImagePainter(const Image& image, Painter& painter, Rect rect) : _image(image), _painter(painter), _rect(rect) {}

  void PaintPlain() {
    const Vec2 native = _image.sprite.NativeSize();
    if (_image.sprite && (native.x <= 0 || native.y <= 0)) return;
    if (_image.sprite && !_image.stretch && !_image.surround) _rect = FitInside(_rect, native);
    SnapRect();
    const Region region = PerRun<Atlas>().Picture(_image.sprite, _rect.Size().y * _painter.Density());
    // A null texture would paint plain colour, so a sprite without its picture paints nothing.
    if (_image.sprite && !region.texture) return;

    std::vector<Painter::Corner> corners;
    for (const Vec2 point : Outline()) corners.push_back(At(glm::mix(_rect.min, _rect.max, point), region.Uv(point)));
    _painter.Fan(region.texture, corners, _image.grey);
    if (_image.surround) PaintSurroundings();
  }

  /// A straight fill shortens it, so that both ends keep their corners.
  void PaintSliced() {
    const Sprite& sprite = _image.sprite;
    const float halfSide = std::min(_rect.Size().x, _rect.Size().y) / 2;
    const float fullRim = std::min(_image.corner > 0 ? _image.corner : sprite.Slice(), halfSide);
    // Asks for the whole picture at the size that makes its rim fit. With slice 20, native height
    // 60 and a rim held to 15, that is 45 units times the density. The fill has not shortened the
    // rectangle yet, so the picture stays the same as a bar grows.
    const Region region =
        PerRun<Atlas>().Picture(sprite, sprite.NativeSize().y * fullRim / sprite.Slice() * _painter.Density());
    if (!region.texture) return;

    const Rect part = FilledPart(_image.fill, Clamp01(_image.fillAmount));
    _rect = {glm::mix(_rect.min, _rect.max, part.min), glm::mix(_rect.min, _rect.max, part.max)};
    SnapRect();
    // A short part squeezes the rim on that axis alone: 10 wide with a rim of 15 leaves 5 at each
    // end and nothing between.
    const Vec2 rim = glm::min(Vec2(fullRim), _rect.Size() / 2.f);
    const Vec2 cut = sprite.Slice() / sprite.NativeSize();
    const std::array<Vec2, 4> lines{_rect.min, _rect.min + rim, _rect.max - rim, _rect.max};
    const std::array<Vec2, 4> cuts{Vec2(0), cut, 1.f - cut, Vec2(1)};
    const auto knot = [&](int x, int y) { return At({lines[x].x, lines[y].y}, region.Uv({cuts[x].x, cuts[y].y})); };
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        _painter.Fan(region.texture, std::array{knot(x, y), knot(x, y + 1), knot(x + 1, y + 1), knot(x + 1, y)},
                     _image.grey);
      }
    }
  }

 private:
  void SnapRect() { _rect = {_painter.Snap(_rect.min), _painter.Snap(_rect.max)}; }

  Painter::Corner At(Vec2 position, Vec2 uv) const {
    const Color& top = _image.color;
    // The lower tint is also multiplied by the colour's alpha, so that fading the colour fades
    // both ends.
    const Color bottom = _image.gradient ? _image.gradient->WithAlpha(_image.gradient->a * top.a) : top;
    // The gradient spans the present rectangle: the filled part of a sliced sprite, but the whole
    // of a plain one.
    return {position, uv, Lerp(bottom, top, InverseLerp(_rect.min.y, _rect.max.y, position.y))};
  }

  std::vector<Vec2> Outline() const {
    if (_image.round) return Circle();
    const float amount = Clamp01(_image.fillAmount);
    if (IsRound(_image.fill) && amount < 1) {
      // Sector sweeps clockwise only, so the other way starts earlier: a quarter from 0 runs from
      // -90 to 0.
      const float from = _image.fillStart - (_image.fill == Fill::Clockwise ? 0 : amount * 360);
      return Sector(from, from + amount * 360);
    }
    const Rect part = FilledPart(_image.fill, amount);
    return {part.min, {part.min.x, part.max.y}, part.max, {part.max.x, part.min.y}};
  }

  void PaintSurroundings() {
    const auto [min, max] = _rect;
    // The side bands are only as high as the rectangle. They must not overlap those above and
    // below, or a translucent colour would show twice there.
    for (const Rect side : {Rect{Vec2(-kFar), {kFar, min.y}}, Rect{{-kFar, max.y}, Vec2(kFar)},
                            Rect{{-kFar, min.y}, {min.x, max.y}}, Rect{{max.x, min.y}, {kFar, max.y}}}) {
      _painter.Quad({}, side, _image.color);
    }
  }

  const Image& _image;
  Painter& _painter;
  Rect _rect;
};

}  // namespace

REGISTER_COMPONENT(Image);

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("Sprite", sprite);
  fields("Stretch", stretch);
  fields("Corner", corner);
  fields("Gradient", gradient);
  fields("Grey", grey);
  fields("Round", round);
  fields("Surround", surround);
  fields("Fill", fill);
  fields("FillAmount", fillAmount);
  fields("FillStart", fillStart);
}

void Image::Paint(Painter& painter, Rect rect) const {
  if (fillAmount <= 0 || rect.Size().x < 0 || rect.Size().y < 0) return;
  ImagePainter image(*this, painter, rect);
  // This test also keeps PaintSliced from dividing by a slice of zero.
  if (sprite.Slice() > 0) {
    image.PaintSliced();
  } else {
    image.PaintPlain();
  }
}

void Image::SetNativeSize() {
  if (const Ref<Widget> widget = object->Get<Widget>(); widget && sprite) widget->SetSize(sprite.NativeSize());
}

}  // namespace engine
