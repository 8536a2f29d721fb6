#pragma once

#include "game/core/prelude.h"
#include "game/devtools/gizmos.h"

namespace engine {
class Camera;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class BoxMachine;
class ITeamModel;
struct PlayerTrooperVo;

/// A pose of the animation graph "lobby", by the value of its parameter "state".
enum class LobbyLocation {
  miniBarIdle = 1,
  playWithPhone,
  readBook,
  boxing,
  sittingIdle,
  leanOnWall_Idle,
  boxingIdle,
  boxingIdletoPunch,
};

/// Poses the figure on or below that object, if there is one.
void SetLobbyPose(const Object& figure, LobbyLocation pose);

enum class SlotItem { Empty, Phone, Book, Cup };

/// A place in the room: what a trooper does there, and with what.
class LobbySlot : public LobbySlotGizmo {
 public:
  LobbyLocation loc = LobbyLocation::miniBarIdle;
  game::SlotItem SlotItem = game::SlotItem::Empty;

  void Describe(Fields& fields) override;
};

/// A trooper off duty.
class LobbyTrooperView : public Component {
 public:
  Ref<SkinnedMeshRenderer> Renderer;
  /// The phone, the book and the cup, then whatever else it leaves behind to go boxing.
  std::vector<Ref<Object>> SlotItems;

  void Describe(Fields& fields) override;

  const std::shared_ptr<PlayerTrooperVo>& Vo() const { return _vo; }
  /// Also dresses the figure.
  void SetVo(std::shared_ptr<PlayerTrooperVo> trooper);
  void SetSlotItem(int index) { SlotItems.at(index)->SetActive(true); }
  void RemoveSlotItem();

 private:
  std::shared_ptr<PlayerTrooperVo> _vo;
};

enum class LobbyEvent { Clicked, FocusCamera };

/// The room between levels, in which every trooper that the player owns idles at a place drawn by lot.
class Lobby : public View {
 public:
  /// Holds the figures that have no place yet.
  Ref<Object> LobbyTroopersTransform;
  /// Each child is a LobbySlot.
  Ref<Object> Slots;
  Ref<Object> BoxingSlot;
  /// May be left out.
  Ref<engine::Camera> Camera;
  Ref<BoxMachine> box;

  void Describe(Fields& fields) override;

  void Init();
  /// Empty when every figure is in use.
  Ref<Object> GetTrooper() const;
  /// At a free place. When there is none the figure stays out of the room.
  void SetSlot(const Ref<Object>& figure);
  /// At the punch machine, ready to box.
  void SetSlot(const Ref<Object>& figure, const Ref<Object>& place);
  /// Poses the figure standing at the place, and hands it the place's prop.
  static void SetAnimation(Object& figure, const Object& place);
  void ShowTroopers();
  void HideTroopers() { Slots->SetActive(false); }

  /// The boxer stands ready at the machine.
  void SetBoxAnim();
  void BoxPunch(int score);
  void BoxHit();

 private:
  std::vector<int> _filledSlots;
};

class LobbyMediator : public Mediator<Lobby> {
 public:
  void OnRegister() override;

 private:
  void Place(std::shared_ptr<PlayerTrooperVo> trooper);
  /// Has a trooper ready at the machine: the one who stands there, or else the first in the room.
  void SetUpBoxer();

  Inject<ITeamModel> teamModel;
};

}  // namespace game
