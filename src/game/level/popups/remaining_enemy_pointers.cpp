/*
 * Draws an arrow over each living target's head, or on the border of a framed part of the screen
 * when the head lies outside it. Init makes one canvas and one arrow per target and keeps three
 * lists in step by index. OnLateUpdate hides the overlay while time stands still, switches arrows
 * off for targets that are gone, and has Aim place the rest.
 */
#include "game/level/popups/remaining_enemy_pointers.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/names/names.h"
#include "game/squad/units/damage_taker.h"

namespace game {

namespace {

// The scaler's reference is the canvas that every screen has.
static_assert(RemainingEnemyPointers::ReferenceHeight == Canvas::kHeight);

constexpr double kBobRate = 6;
constexpr int kSortingOrder = -10;

// The clamp keeps the nearest point on the segment, so past an end the distance is to that corner.
// The two ends must differ, or it divides by zero.
float EdgeDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 edge = b - a;
  return Distance(p, a + edge * Clamp01(glm::dot(p - a, edge) / glm::dot(edge, edge)));
}

// Its sign tells on which side of the line through a and b the point lies.
float Cross(Vec2 p, Vec2 a, Vec2 b) { return (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y); }

bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const auto [least, most] = std::minmax({Cross(p, a, b), Cross(p, b, c), Cross(p, c, a)});
  // Equal signs mean inside. Accepting both directions makes the order of the corners irrelevant.
  return least >= 0 || most <= 0;
}

struct ArrowPicture {
  ArrowPicture() {
    constexpr int kSide = 64;
    constexpr float kRim = 4;
    constexpr Vec2 top{32, 61}, left{4, 6}, right{60, 6};
    auto texture = std::make_shared<Texture>(Texture{.width = kSide, .height = kSide});
    // Rows are appended from the highest y down, so the tip at y 61 is stored near the start.
    for (int y = kSide - 1; y >= 0; --y) {
      for (int x = 0; x < kSide; ++x) {
        const Vec2 p = Vec2(x, y) + 0.5f;
        const float distance =
            std::min({EdgeDistance(p, top, left), EdgeDistance(p, left, right), EdgeDistance(p, right, top)});
        const bool inside = Inside(p, top, left, right);
        const std::uint8_t grey = inside && distance > kRim ? 255 : 90;
        // Outside, the edge fades out within one pixel: at a distance of 0.25 alpha is 191.
        const auto alpha = static_cast<std::uint8_t>(inside ? 255 : 255 * Clamp01(1 - distance));
        texture->pixels.insert(texture->pixels.end(), {grey, grey, grey, alpha});
      }
    }
    sprite = Sprite(std::move(texture));
  }

  Sprite sprite;
};

}  // namespace

Sprite RemainingEnemyPointers::GetArrowSprite() { return PerRun<ArrowPicture>().sprite; }

Ref<RemainingEnemyPointers> RemainingEnemyPointers::Create(const Ref<Camera>& camera,
                                                           const std::vector<Ref<Object>>& targets) {
  const auto overlay = Object::Create("RemainingEnemyPointers")->Add<RemainingEnemyPointers>();
  overlay->Init(camera, targets);
  return overlay;
}

void RemainingEnemyPointers::Init(const Ref<Camera>& camera, const std::vector<Ref<Object>>& targets) {
  _camera = camera;
  object->Add<Canvas>(CanvasSpace::Screen, kSortingOrder);
  for (const Ref<Object>& target : targets) {
    _targets.push_back(target);
    _takers.push_back(target->Get<DamageTaker>());
    _arrows.push_back(CreateArrow());
  }
}

Ref<Object> RemainingEnemyPointers::CreateArrow() const {
  const Ref<Object> arrow = Object::Create("Arrow", object);
  const Ref<Widget> widget = arrow->Add<Widget>();
  widget->SetAnchors(Vec2(0), Vec2(0));
  widget->SetSize(Vec2(ArrowSize));
  const Ref<Image> image = arrow->Add<Image>();
  image->sprite = GetArrowSprite();
  image->color = ArrowColor;
  image->touchable = false;
  return arrow;
}

void RemainingEnemyPointers::OnLateUpdate() {
  if (!_camera) return object->Destroy();
  const bool running = Time::Scale() > 0;
  // Only the canvas is switched off, so this method still runs and can switch it back on.
  object->Get<Canvas>()->SetEnabled(running);
  if (!running) return;

  const float bob = BobAmount * static_cast<float>(std::sin(kBobRate * Time::RealNow()));
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    const Ref<Object>& target = _targets[i];
    const bool gone = !target || !target->IsActive() || (_takers[i] && _takers[i]->IsDead);
    // The test of gone comes first, as target may be null.
    _arrows[i]->SetActive(!gone && target->tag != GameTag::Trooper);
    if (_arrows[i]->IsActiveSelf()) Aim(*target, _arrows[i], bob);
  }
}

void RemainingEnemyPointers::Aim(const Object& target, const Ref<Object>& arrow, float bob) const {
  const auto place = [&](Vec2 position, float degrees) {
    arrow->Get<Widget>()->SetAnchoredPosition(position);
    arrow->SetLocalEuler({0, 0, degrees});
  };
  const Vec2 canvas = Vec2(Screen::Size()) / Canvas::ScaleFactor();
  // The top keeps an arrow's height free above the head. A canvas of 1920 by 1080 gives x from 230
  // to 1690 and y from 100 to 878.
  const Rect frame{{MarginLeft, MarginBottom}, canvas - Vec2(MarginRight, MarginTop + ArrowSize)};
  const Vec3 projected = _camera->WorldToScreen(target.Position() + kUp * HeadHeight);
  const bool isBehind = projected.z < 0;
  const Vec2 head = Vec2(projected) / Canvas::ScaleFactor();
  // The picture points up, so half a turn makes it point down at the head.
  if (!isBehind && frame.Contains(head)) return place(head + Vec2(0, ArrowSize / 2 + bob), 180);

  // A point behind the camera projects mirrored, so it is flipped back.
  Vec2 outward = (isBehind ? canvas - head : head) - frame.Center();
  // A head at the very centre gives no direction; the arrow then goes up.
  if (glm::dot(outward, outward) < 0.01f) outward = {0, 1};
  // How far outward can stretch before it meets each pair of sides; the smaller factor wins. With
  // half sizes of 730 and 425, an outward of (1000, 100) gives 0.73 and 4.25, so the arrow sits
  // 730 right and 73 up.
  const Vec2 reach = (frame.Size() + Vec2(0, ArrowSize)) / 2.f / glm::abs(outward + 0.0001f);
  const Vec2 border = frame.Center() + outward * std::min(reach.x, reach.y);
  // The bob only pulls inward, never past the border. Taking off 90 degrees suits a picture that
  // points up: a target to the right gives 0, hence a turn of -90.
  place(border - std::abs(bob) * Normalized(outward), std::atan2(outward.y, outward.x) * kRadToDeg - 90);
}

}  // namespace game
