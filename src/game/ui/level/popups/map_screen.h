#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/screen/panel.h"
#include "game/model/collections.h"
#include "game/model/view/view_model.h"

namespace game {

class IMissionModel;
struct QuestVo;

enum class MapScreenEvent { Back, Abort, Restart, Setting };

/// The level from above, beside its objectives. Time stands still meanwhile.
class MapScreenView : public ModelView, public IPanelView {
 public:
  /// Its children are the prepared lines, each with a text at or below it.
  Ref<Object> ObjectiveListParent;
  Ref<Image> MapImage;
  Ref<Text> LevelInfo;

  void Describe(Fields& fields) override;
  void OnBackKey() override { OnBackClick(); }
  void OnBackClick() { Dispatch(MapScreenEvent::Back); }
  void OnSettingClick() { Dispatch(MapScreenEvent::Setting); }

  /// Those for which there is no line are left out.
  void FillObjectives(SharedList<QuestVo> quests);
  void SetLevelInfo(int mission, int level) { LevelInfo->text = model->GetText("LevelInfo", mission, level); }
};

class MapScreenMediator : public Mediator<MapScreenView> {
  void OnRegister() override;
  void OnRemove() override;

  void OnBack();
  void OnRestart();

  Inject<IMissionModel> missionModel;
};

}  // namespace game
