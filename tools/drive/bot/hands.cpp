/*
 * Turns intentions about the 3D level into touches, and refuses those that would mean something
 * else. A world point to be touched is projected through the main camera, dropped if it is off the
 * screen or under the interface, and checked by rays to learn what a touch there would hit. Taps
 * go through the driver, while swipes and throws feed the mouse frame by frame. A check holds just
 * for the moment it is made, because camera and units keep moving.
 */
#include "drive/bot/hands.h"

#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer.h"
#include "game/core/names/names.h"
#include "game/level/cameras/level_camera.h"
#include "game/squad/input/input_manager.h"
#include "game/ui/level/hud/draggers.h"
#include "game/ui/level/hud/skill_counter.h"

namespace drive::bot {

namespace {

/// A share of the screen's size. The camera moves a little between aiming and touching.
constexpr float kScreenMargin = 0.02f;
constexpr float kGroundTolerance = 1;

bool InView(Vec3 point, float margin = kScreenMargin) {
  const Vec3 seen = LevelCamera::main()->WorldToViewport(point);
  // A margin of 0.02 leaves the range 0.02 to 0.98. The test of z drops points behind the camera,
  // which can still project into it.
  return seen.z > 0 && std::min(seen.x, seen.y) > margin && std::max(seen.x, seen.y) < 1 - margin;
}

/// Nothing when the point is out of view or under a widget.
std::optional<Vec2> OnScreen(Vec3 point) {
  const Vec2 pixel = LevelCamera::main()->WorldToScreen(point);
  return InView(point) && !IsOverInterface(pixel) ? std::optional(pixel) : std::nullopt;
}

// The ray sees the one named layer and passes through all else, so a hit does not prove that
// nothing stands in front. Callers ask again for each layer that matters.
std::optional<RaycastHit> Under(Vec2 pixel, std::string_view layer) {
  return Physics::Raycast(LevelCamera::main()->ScreenToRay(pixel), AbstractInputManager::kRayLength,
                          LayerMask::Of({layer}));
}

/// Whether a touch there could turn out to be an order to fire, with the enemy and the camera both moving.
bool IsNearEnemy(Vec2 pixel) {
  constexpr float kSlipShare = 0.03f;
  const float slip = kSlipShare * static_cast<float>(Screen::Height());
  return std::ranges::any_of(std::array<Vec2, 5>{{{0, 0}, {slip, 0}, {-slip, 0}, {0, slip}, {0, -slip}}},
                             [&](Vec2 offset) {
                               const auto enemy = Under(pixel + offset, GameLayer::EnemyCollider);
                               return enemy && !IsDeadUnit(*enemy->collider->object);
                             });
}

// The ground seen at the pixel must be the place that was meant. A ledge in front may catch the
// ray earlier, and a touch would then send the squad there.
std::optional<Vec2> GroundOnScreen(Vec3 point) {
  const auto pixel = OnScreen(point);
  const auto ground = pixel ? Under(*pixel, GameLayer::Ground) : std::nullopt;
  return ground && FlatDistance(ground->point, point) < kGroundTolerance ? pixel : std::nullopt;
}

/// Where to take hold of the slot; nothing unless it can be dragged now.
std::optional<Vec2> SlotPoint(Throwable what) {
  const Ref<GameplayUiDragger> slot = what == Throwable::Grenade
                                          ? Ref<GameplayUiDragger>(FindComponent<GrenadeDragger>())
                                          : Ref<GameplayUiDragger>(FindComponent<MissileDragger>());
  return slot && slot->CheckDragger() ? PressPoint(*slot->object) : std::nullopt;
}

}  // namespace

bool Hands::TapGround(Vec3 point, Vec3 captain) {
  const auto pixel = GroundOnScreen(point);
  if (!pixel || Under(*pixel, GameLayer::Trooper)) return false;
  if (IsNearEnemy(*pixel)) return false;
  // The way is measured to where the ray meets the ground, since the touch lands there and not
  // exactly on `point`. That ray has a hit, as GroundOnScreen has just cast the same one.
  const NavPath path = Nav::FindPath(captain, Under(*pixel, GameLayer::Ground)->point);
  if (path.status != PathStatus::Complete || path.Length() > AbstractInputManager::kLongestPath) return false;
  _driver.Tap(*pixel);
  return true;
}

std::optional<Vec2> Hands::AimAt(const Target& target) {
  constexpr std::array<Vec3, 7> kOffsets{
      {{0, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};
  if (!target.handle || !target.handle->IsLive()) return std::nullopt;
  const Vec3 centre = target.handle->object->ToWorld(target.handle->Center());
  // The centre may be hidden while an edge still shows, so six points one unit off are tried after
  // it. The collider hit must be the target's own, or the touch would pick another enemy.
  for (const Vec3 offset : kOffsets) {
    const auto pixel = OnScreen(centre + offset);
    if (!pixel || Under(*pixel, GameLayer::Trooper)) continue;
    const auto hit = Under(*pixel, GameLayer::EnemyCollider);
    if (hit && hit->collider == target.handle) return pixel;
  }
  return std::nullopt;
}

bool Hands::Tap(const Target& target) {
  const auto pixel = AimAt(target);
  if (pixel) _driver.Tap(*pixel);
  return pixel.has_value();
}

bool Hands::StaysInView(Vec3 point, Vec3 captain) {
  constexpr float kDrift = 0.12f;
  const auto centre = LevelCamera::main()->object->GetInParent<LevelCamera>()->CamLookingTo;
  // Moves the point by the camera's lag instead of moving the camera. If the camera looks at x =
  // 10 and the captain is at 14, it has 4 still to go, so a point at 20 is tested at 16.
  return centre && InView(point + WithY(*centre - captain, 0), kDrift);
}

bool Hands::TapPortrait(const Trooper& trooper) {
  const auto point = Driver::Reach(fmt::format("Portrait{}/Select", trooper.object->SiblingIndex() + 1));
  if (point) _driver.Tap(*point);
  return point.has_value();
}

bool Hands::SwipeDown(Vec3 captain) {
  constexpr float kChest = 2;
  constexpr float kLength = 150;
  const auto start = OnScreen(captain + kUp * kChest);
  if (!start) return false;
  InputFeed::MouseMove(*start);
  InputFeed::MousePress(MouseButton::Left, true);
  _driver.Frame();
  InputFeed::MouseMove(*start - Vec2(0, kLength));
  _driver.Frame();
  InputFeed::MousePress(MouseButton::Left, false);
  _driver.Frame();
  return true;
}

bool Hands::CanThrow(Throwable what) { return SlotPoint(what).has_value(); }

bool Hands::Throw(Throwable what, Vec3 point) {
  /// Anything quicker would count as a tap, which opens the shop.
  constexpr int kDragFrames = 7;
  const auto slot = SlotPoint(what);
  if (!slot || !GroundOnScreen(point)) return false;

  InputFeed::MouseMove(*slot);
  InputFeed::MousePress(MouseButton::Left, true);
  _driver.Frame();
  // The point is projected anew each frame, so the icon follows it. The share grows from 1/7 to
  // 7/7, which puts the icon right on the point before the release.
  for (int frame = 1; frame <= kDragFrames; ++frame) {
    // The camera moves meanwhile. Should the point leave the screen, the icon goes back to its slot.
    InputFeed::MouseMove(Lerp(*slot, GroundOnScreen(point).value_or(*slot), static_cast<float>(frame) / kDragFrames));
    _driver.Frame();
  }
  InputFeed::MousePress(MouseButton::Left, false);
  _driver.Frame();
  return true;
}

bool Hands::UseSkill(SkillType type) {
  for (const Ref<SkillCounter>& skill : FindComponents<SkillCounter>()) {
    if (skill->SkillType != type || !skill->IsReady || (type == SkillType::Green && skill->Count == 0)) continue;
    const auto point = PressPoint(*skill->object->GetInParent<Button>()->object);
    if (!point) return false;
    _driver.Tap(*point);
    // The widget may be gone after the tap, so it is tested again. A use counts only once the
    // counter has left the ready state, though the answer is true either way.
    _skillsUsed += skill && !skill->IsReady;
    return true;
  }
  return false;
}

bool Hands::DismissOverlay() {
  const std::vector<std::string> panels = Driver::PanelNames();
  if (panels.empty() || panels.back() == GameElement::HudScreen || panels.back() == BaseGameElement::LoadingScreen) {
    return false;
  }

  const Ref<Object> panel = Driver::Named(panels.back()).back();
  // The order of words decides: every widget is tried for "Close" before "Resume" is considered.
  // Staying below the top panel avoids pressing a button of one underneath.
  for (const std::string_view way : {"Close", "Resume", "Next"}) {
    for (const WidgetInfo& widget : VisibleWidgets()) {
      if (!widget.pressable || !widget.object->IsBelow(*panel)) continue;
      if (widget.object->name.find(way) == std::string::npos) continue;
      if (const auto point = PressPoint(*widget.object)) {
        _driver.Tap(*point);
        return true;
      }
    }
  }
  _driver.Back();
  return true;
}

}  // namespace drive::bot
