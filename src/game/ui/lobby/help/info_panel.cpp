/*
 * Runs the help overlay through its steps, each with a text, a spotlight and perhaps a picture.
 * The mediator takes the request from the panel, hooks its callbacks to the view's events and
 * hands over the steps; from then on the view advances by itself and reports each move. The player
 * details are hidden while the overlay lives.
 */
#include "game/ui/lobby/help/info_panel.h"

namespace game {

namespace {

constexpr float kFixedScale = 0.6169287f;
constexpr float kFixedDepth = -500;

}  // namespace

REGISTER_COMPONENT(InfoPanelView);

void InfoPanelView::Describe(Fields& fields) {
  fields.Require("DescriptionLabel", DescriptionLabel);
  fields.Require("Masker", Masker);
  fields.Require("Circle", Circle);
  fields.Require("NextBTN", NextBTN);
  fields.Require("Image", Image);
  fields.Operation("OnNextClick", &InfoPanelView::OnNextClick);
  fields.Operation("OnCloseClick", &InfoPanelView::OnCloseClick);
}

void InfoPanelView::OnBackKey() {
  if (!vo->NotCancellable) OnCloseClick();
}

// The new step is already showing when the request's OnNext runs.
void InfoPanelView::OnNextClick() {
  ++no;
  ShowStep();
  Dispatch(InfoPanelEvent::Next);
}

void InfoPanelView::init(std::vector<InfoObjects> steps) {
  InfoList = std::move(steps);
  ShowStep();
}

void InfoPanelView::FixScreen() {
  object->SetLocalScale(Vec3(kFixedScale));
  object->SetLocalPosition({0, 0, kFixedDepth});
}

void InfoPanelView::ShowStep() {
  // Throws when there is no such step, which covers an empty list. PlaceSpot can then index
  // without a check.
  const InfoObjects& step = InfoList.at(no);
  DescriptionLabel->color = step.TextColor;
  DescriptionLabel->text = model->GetText(step.Description);
  DescriptionLabel->object->Get<Widget>()->SetAnchoredPosition(step.ShiftText);
  if (step.ImageData) {
    Image->object->SetActive(true);
    Image->sprite = step.ImageData;
  }
  PlaceSpot(*Masker);
  PlaceSpot(*Circle);
  // With three steps the button goes at no = 2, so a press cannot lead past the end.
  if (no >= std::ssize(InfoList) - 1) NextBTN->SetActive(false);
}

void InfoPanelView::PlaceSpot(Widget& spot) {
  const InfoObjects& step = InfoList[no];
  if (const Ref<Object> target = step.SpotTarget) {
    // The spot's frame is laid out like the target's, and the spot in it like the target in that.
    const auto targetFrame = target->Parent()->Get<Widget>();
    Widget& frame = *spot.object->Parent()->Get<Widget>();
    frame.SetAnchors(targetFrame->AnchorMin(), targetFrame->AnchorMax());
    frame.SetAnchoredPosition(targetFrame->AnchoredPosition());
    frame.SetSizeDelta(targetFrame->SizeDelta());
    const auto placed = target->Get<Widget>();
    spot.SetAnchors(placed->AnchorMin(), placed->AnchorMax());
    spot.SetAnchoredPosition(placed->AnchoredPosition());
  } else {
    spot.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    spot.SetAnchoredPosition(Vec2(0));
  }
  spot.SetSize(step.SpotSize);
  // Added last, so the shift counts from the target's place or, without a target, from the centre.
  spot.SetAnchoredPosition(spot.AnchoredPosition() + step.ShiftSpot);
}

void InfoPanelMediator::OnRegister() {
  const auto request = view.As<IPanelView>()->VoAs<InfoPanelVo>();
  // Thrown before the player details are hidden, so a wrong request leaves them showing.
  if (!request) throw std::invalid_argument("the help overlay needs an InfoPanelVo");

  Dispatch(GamePlayEvent::HidePlayerDetails);
  Listen(view, InfoPanelEvent::Next, [request] {
    if (request->OnNext) request->OnNext();
  });
  Listen(view, InfoPanelEvent::Close, [this, request] {
    // The callback runs while the overlay still exists.
    if (request->OnClose) request->OnClose();
    object->Destroy();
  });
  if (request->isTrooperScreen) view->FixScreen();
  view->init(request->InfoObjects);
}

void InfoPanelMediator::OnRemove() { Dispatch(GamePlayEvent::ShowPlayerDetails); }

}  // namespace game
