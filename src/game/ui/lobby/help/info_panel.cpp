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

/// The target may still be popping in, and the window may change its shape.
void InfoPanelView::OnLateUpdate() {
  if (!InfoList.empty()) PlaceSpot();
}

void InfoPanelView::OnBackKey() {
  if (!vo->NotCancellable) OnCloseClick();
}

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
  const InfoObjects& step = InfoList.at(no);
  DescriptionLabel->color = step.TextColor;
  DescriptionLabel->text = model->GetText(step.Description);
  DescriptionLabel->object->Get<Widget>()->SetAnchoredPosition(step.ShiftText);
  if (step.ImageData) {
    Image->object->SetActive(true);
    Image->sprite = step.ImageData;
  }
  PlaceSpot();
  NextBTN->SetActive(no + 1 < std::ssize(InfoList));
}

void InfoPanelView::PlaceSpot() {
  const InfoObjects& step = InfoList[no];
  Vec2 centre{0};
  if (const Ref<Object> target = step.SpotTarget) {
    centre = Vec2(object->ToLocal(target->ToWorld(Vec3(RectOf(*target).Center(), 0))));
  }
  for (const Ref<Widget>& spot : {Masker, Circle}) {
    spot->SetSize(step.SpotSize);
    spot->SetAnchoredPosition(centre + step.ShiftSpot);
  }
}

void InfoPanelMediator::OnRegister() {
  const auto request = view.As<IPanelView>()->VoAs<InfoPanelVo>();
  if (!request) throw std::invalid_argument("the help overlay needs an InfoPanelVo");

  Dispatch(GamePlayEvent::HidePlayerDetails);
  Listen(view, InfoPanelEvent::Next, [request] {
    if (request->OnNext) request->OnNext();
  });
  Listen(view, InfoPanelEvent::Close, [this, request] {
    if (request->OnClose) request->OnClose();
    object->Destroy();
  });
  if (request->isTrooperScreen) view->FixScreen();
  view->init(request->InfoObjects);
}

void InfoPanelMediator::OnRemove() { Dispatch(GamePlayEvent::ShowPlayerDetails); }

}  // namespace game
