/*
 * Fills the lobby room with the player's troopers and runs the boxing scene. Hidden figures wait
 * under LobbyTroopersTransform; the mediator takes one, dresses it, and has it moved to a random
 * free place, whose LobbySlot sets its pose and prop. Game events then hide or show the room,
 * bring a trooper to the machine, and start the punch. The counter starts with the punch, but the
 * bag waits for the separate BoxingHit event.
 */
#include "game/ui/lobby/room/lobby_room.h"

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/model/team/team_model.h"
#include "game/ui/lobby/punch/box_machine.h"

namespace game {

REGISTER_COMPONENT(LobbySlot);
REGISTER_COMPONENT(LobbyTrooperView);
REGISTER_COMPONENT(Lobby);

namespace {

constexpr float kCountSeconds = 6;
constexpr float kCountDelay = 1;

// Local values count from the parent, so this must follow SetParent to put the figure exactly on
// its place.
void StandStill(Object& figure) {
  figure.SetLocalPosition(kZero);
  figure.SetLocalRotation(kNoRotation);
  figure.SetLocalScale(kOne);
}

}  // namespace

void SetLobbyPose(const Object& figure, LobbyLocation pose) {
  // The enum's number goes straight to the animation graph, so reordering LobbyLocation would
  // change the poses.
  if (const auto animator = figure.GetInChildren<Animator>()) animator->SetInteger("state", static_cast<int>(pose));
}

void LobbySlot::Describe(Fields& fields) {
  fields.Require("loc", loc);
  fields("SlotItem", SlotItem);
}

void LobbyTrooperView::Describe(Fields& fields) {
  fields.Require("Renderer", Renderer);
  fields("SlotItems", SlotItems);
}

void LobbyTrooperView::SetVo(std::shared_ptr<PlayerTrooperVo> trooper) {
  _vo = std::move(trooper);
  Renderer->mesh = Mesh::Load(_vo->Trooper->Asset->LobbyModel);
  Renderer->material = Material::Load(_vo->Trooper->Asset->LobbyMaterial);
}

void LobbyTrooperView::RemoveSlotItem() {
  for (const Ref<Object>& item : SlotItems) item->SetActive(false);
}

void Lobby::Describe(Fields& fields) {
  fields.Require("LobbyTroopersTransform", LobbyTroopersTransform);
  fields.Require("Slots", Slots);
  fields.Require("BoxingSlot", BoxingSlot);
  fields("Camera", Camera);
  fields.Require("box", box);
}

void Lobby::Init() {
  _filledSlots.clear();
  // Being inactive is what marks a figure as free for GetTrooper, so all must be switched off
  // before the first is placed.
  for (const Ref<Object>& figure : LobbyTroopersTransform->Children()) figure->SetActive(false);
}

Ref<Object> Lobby::GetTrooper() const {
  for (const Ref<Object>& figure : LobbyTroopersTransform->Children()) {
    // Asks for the figure's own flag, so hiding a parent doesn't make a used figure look free.
    if (!figure->IsActiveSelf()) return figure;
  }
  return nullptr;
}

void Lobby::SetSlot(const Ref<Object>& figure) {
  const int places = Slots->ChildCount();
  if (static_cast<int>(_filledSlots.size()) >= places) return Log::Warning("The lobby has no place left for a trooper");

  int index = Random().Range(0, places);
  // Draws again until the place is unused. The check above guarantees that one exists, without
  // which this loop would never end.
  while (std::find(_filledSlots.begin(), _filledSlots.end(), index) != _filledSlots.end()) {
    index = Random().Range(0, places);
  }
  _filledSlots.push_back(index);
  const Ref<Object> place = Slots->Child(index);
  // Other methods take a place's first child for its trooper, so whatever stood there before has
  // to go.
  if (place->ChildCount() > 0) place->Child(0)->Destroy();
  figure->SetActive(true);
  figure->SetParent(place);
  SetAnimation(*figure, *place);
}

// Leaves _filledSlots alone, so the place the boxer came from still counts as taken.
void Lobby::SetSlot(const Ref<Object>& figure, const Ref<Object>& place) {
  figure->SetParent(place);
  StandStill(*figure);
  SetLobbyPose(*figure, LobbyLocation::boxingIdle);
}

void Lobby::SetAnimation(Object& figure, const Object& place) {
  StandStill(figure);
  const auto slot = place.Get<LobbySlot>();
  SetLobbyPose(figure, slot->loc);
  const auto trooper = figure.Get<LobbyTrooperView>();
  // Empty takes the value 0, so props are shifted by one: Book is 2 and switches on SlotItems[1].
  if (trooper && slot->SlotItem != SlotItem::Empty) trooper->SetSlotItem(static_cast<int>(slot->SlotItem) - 1);
}

void Lobby::ShowTroopers() {
  Slots->SetActive(true);
  for (const Ref<Object>& place : Slots->Children()) {
    // A place can be empty, for instance after its trooper went to box.
    if (place->ChildCount() > 0) SetAnimation(*place->Child(0), *place);
  }
}

void Lobby::SetBoxAnim() { SetLobbyPose(*BoxingSlot, LobbyLocation::boxingIdle); }

void Lobby::BoxPunch(int score) {
  // The count waits one second and then runs for six, so the score is reached seven seconds after
  // the punch starts.
  box->Animate(0, score, kCountSeconds, kCountDelay);
  SetLobbyPose(*BoxingSlot, LobbyLocation::boxingIdletoPunch);
}

void Lobby::BoxHit() { box->HitBox(); }

void LobbyMediator::OnRegister() {
  Listen(TrooperEvent::NewTrooperAdded, [this] { Place(teamModel->Selected); });
  Listen(GamePlayEvent::GoSelectTeamScreen, [this] { view->HideTroopers(); });
  Listen(GamePlayEvent::GoBackLobbyScreen, [this] { view->ShowTroopers(); });
  Listen(GamePlayEvent::BoxingPunch, [this](int score) { view->BoxPunch(score); });
  Listen(GamePlayEvent::BoxingHit, [this] { view->BoxHit(); });
  Listen(GamePlayEvent::BoxingState, [this] { SetUpBoxer(); });

  // Init has to come before the first Place, since it empties the list of taken places and frees
  // the figures.
  view->Init();
  for (const auto& trooper : teamModel->List()) Place(trooper);
}

void LobbyMediator::Place(std::shared_ptr<PlayerTrooperVo> trooper) {
  const Ref<Object> figure = view->GetTrooper();
  if (!figure) return Log::Warning("The lobby has no figure left for {}", trooper->TrooperKey);
  // The figure is dressed while still hidden, as SetSlot is what makes it visible.
  figure->Get<LobbyTrooperView>()->SetVo(std::move(trooper));
  view->SetSlot(figure);
}

void LobbyMediator::SetUpBoxer() {
  // A boxer from an earlier visit is used again, so the room loses at most one trooper to the
  // machine.
  if (view->BoxingSlot->ChildCount() > 0) return view->SetBoxAnim();
  for (const Ref<Object>& place : view->Slots->Children()) {
    if (place->ChildCount() == 0) continue;
    const Ref<Object> figure = place->Child(0);
    // The phone, book or cup would otherwise stay in view during the boxing.
    if (const auto trooper = figure->Get<LobbyTrooperView>()) trooper->RemoveSlotItem();
    view->SetSlot(figure, view->BoxingSlot);
    return;
  }
}

}  // namespace game
