#pragma once

#include "game/core/prelude.h"

namespace engine {
class Text;
}

namespace game {

class IMissionModel;
class IPlayerModel;
class IResultModel;

enum class LevelButtonEvent { EffectSound, Update, Click, PlayIntro };

/// A level on the map. The first tap selects it, the second goes on to the squad.
class LevelButtonView : public View {
 public:
  /// Its scale once it has popped in.
  static constexpr float kFullScale = 1.3f;

  Ref<Object> Stars;
  Ref<Object> LockedIcon;
  Ref<Text> Label;
  Ref<Object> SelectedIcon;  ///< May be left out.

  void Describe(Fields& fields) override;

  int Id() const { return _id; }
  /// Its mediator then brings all the rest up to date.
  void SetId(int id);
  bool Selected() const { return _selected; }
  void SetSelected(bool selected);
  bool Locked() const { return _locked; }
  void SetLocked(bool locked);
  void SetStarCount(int count);

  void OnClick();
  void PlayIntro() { Dispatch(LevelButtonEvent::PlayIntro); }

 private:
  bool _selected = false;
  bool _locked = false;
  int _id = 0;
};

class LevelButtonMediator : public Mediator<LevelButtonView> {
 public:
  /// The one marker that shows as selected.
  static Ref<LevelButtonView>& SelectedButton();

  void OnRegister() override;

 private:
  void Refresh();
  void OnClick();
  /// From the marker that had it.
  void TakeSelection();

  Inject<IMissionModel> missionModel;
  Inject<IResultModel> resultModel;
  Inject<IPlayerModel> playerModel;
};

}  // namespace game
