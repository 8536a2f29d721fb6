#pragma once

#include "engine/ui/controls.h"
#include "game/core/screen/panel.h"
#include "game/model/view/view_model.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class IItemModel;
class IPlayerModel;
class ITrooperModel;

enum class LevelUpScreenEvent { Confirm, PlayMusic };

/// Celebrates a new player level and shows what it unlocks.
class LevelUpScreenView : public ModelView, public IPanelView {
 public:
  /// The winged badge, which holds the experience ring. It is drawn at half the size it is shown at.
  Ref<Widget> Profile;
  Ref<Object> Shadow;
  /// Its first child is the trooper's slot, the rest are for items. A slot's second child is its picture.
  Ref<Object> Rewards;
  Ref<Object> Confirm;
  Ref<Text> LevelLabel;
  Ref<Text> Title;
  Ref<Image> ProfileImage;
  Ref<ParticleSystem> Effect;
  /// The level just reached.
  int CurrentLevel = 0;

  void Describe(Fields& fields) override;

  void OnConfirmClick() { Dispatch(LevelUpScreenEvent::Confirm); }
  void ShowReward(int slot, std::string_view thumbnail, std::string caption);
  /// Runs the whole celebration.
  void Come();

 private:
  // Each step starts at the given second of the celebration.
  void ResetAll();
  void SetWings(float time);
  void ExpBarFX(float time);
  Routine ExpBarFXcomplete(float time);
  void OpenRewards(float time);
  void FlyWings(float time);
  void SetConfirmEnable(float time);

  Ref<Slider> Ring() const { return Profile->object->GetInChildren<Slider>(); }
};

class LevelUpScreenMediator : public Mediator<LevelUpScreenView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

 private:
  void ShowRewards(int level);

  Inject<IPlayerModel> playerModel;
  Inject<ITrooperModel> trooperModel;
  Inject<IItemModel> itemModel;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
