#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/help/info_manager.h"
#include "game/model/view/view_model.h"

namespace game {

enum class InfoPanelEvent { Close, Next };

class IInfoPanelView {
 public:
  virtual ~IInfoPanelView() = default;

  /// Shows the first of the steps, of which there is at least one.
  virtual void init(std::vector<InfoObjects> steps) = 0;
  /// Fits the overlay to a screen that is drawn on a smaller canvas.
  virtual void FixScreen() = 0;
};

/// The help overlay: step by step, a text and a spotlight on what the text is about.
class InfoPanelView : public ModelView, public IInfoPanelView, public IPanelView {
 public:
  Ref<Text> DescriptionLabel;
  /// The cut-out of the darkness, and the rim around it.
  Ref<Widget> Masker;
  Ref<Widget> Circle;
  Ref<Object> NextBTN;
  /// Keeps its picture through later steps that have none.
  Ref<engine::Image> Image;
  std::vector<InfoObjects> InfoList;
  /// The step that shows.
  int no = 0;

  void Describe(Fields& fields) override;
  void OnBackKey() override;
  void OnNextClick();
  void OnCloseClick() { Dispatch(InfoPanelEvent::Close); }

  void init(std::vector<InfoObjects> steps) override;
  void FixScreen() override;

 private:
  void ShowStep();
  /// Over the step's target, in a parent of its own that takes the layout of the target's parent.
  void PlaceSpot(Widget& spot);
};

class InfoPanelMediator : public Mediator<IInfoPanelView> {
  void OnRegister() override;
  void OnRemove() override;
};

}  // namespace game
