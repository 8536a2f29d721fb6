#pragma once

#include "game/core/screen/panel.h"
#include "game/model/view/view_model.h"

namespace engine {
class Text;
}

namespace game {

class CampaignMap;
class IMissionModel;
class IResultModel;
struct LevelVo;
struct MissionVo;
struct SwipeAction;

enum class LevelScreenEvent { EffectSound, Abort, Next, Previous, Select };

/// The level selection over the mission table: a page for each mission, and a last one that promises more.
class LevelScreenView : public ModelView, public IPanelView {
 public:
  /// Each child is a LevelButtonView; a level takes the one at its SlotIndex.
  Ref<Object> Container;
  Ref<CampaignMap> Map;
  /// The papers that slide in from the sides.
  Ref<Widget> File;
  Ref<Widget> Page;
  Ref<Widget> Page2;
  /// Decorations. May be left out.
  Ref<Object> StickerL, StickerR;
  Ref<Object> ComingSoonText;
  Ref<Text> FileName;
  Ref<Text> RequiredStar;
  Ref<Text> ObjectiveTitle;
  Ref<Text> ObjectiveList;
  /// Stands on the page of a locked mission, which lists no objectives. May be left out.
  Ref<Object> LockedSign;
  /// The selected level's number.
  Ref<Text> Paging;
  Ref<Text> Notes;
  Ref<Text> StarCount;
  /// They pop in after the markers.
  std::vector<Ref<Object>> ScreenElements;
  /// Set once something has finished hiding, which is within a frame of opening.
  bool EscapeIsActive = false;
  /// A page is about to open.
  bool blocked = false;

  void Describe(Fields& fields) override;
  void OnStart() override { HideAll(0, false); }
  void OnBackKey() override;

  void NextMission() { Dispatch(LevelScreenEvent::Next); }
  void PreviousMission() { Dispatch(LevelScreenEvent::Previous); }
  void OnSelectClick() { Dispatch(LevelScreenEvent::Select); }
  void OnAbortClick();
  /// Turns the page. For a SwipeManager, of which the panel has none.
  void OnSwipe(const SwipeAction& swipe);

  /// `stars` are the player's, `unlock` those that open the mission, and `nextUnlock` those that open the next one.
  void OnUpdateMap(std::shared_ptr<MissionVo> mission, int missionCount, int stars, int unlock, int nextUnlock);
  void ComingSoon(int missionCount);
  bool IsComingSoon() const { return _isComingSoon; }
  void SetPaging(std::string text);
  void SetObjectiveTitle(std::string text);
  /// The level's quests, in their order.
  void FillObjectives(const LevelVo& level);
  /// Shrinks the markers away in `time` times a page's animation; unless `onlyMarkers`, also the elements, and the
  /// papers slide off the table.
  void HideAll(float time, bool onlyMarkers);

 private:
  Routine OpenPage(std::shared_ptr<MissionVo> mission);
  void Hide(const Ref<Object>& element, float seconds);
  void CloseIt(Object& element);

  bool _isComingSoon = false;
};

class LevelScreenMediator : public Mediator<LevelScreenView> {
 public:
  void OnRegister() override;

 private:
  void Show(std::shared_ptr<MissionVo> mission);
  void OnNext();
  void OnPrevious();
  void OnAbort();
  void OnLevelSelected();
  /// The camera is leaving: the screen empties and takes no more input.
  void Leave();

  Inject<IMissionModel> missionModel;
  Inject<IResultModel> resultModel;
  Inject<ILocalizationService> localizationService;
  /// It stays the last mission while the page after that shows.
  std::shared_ptr<MissionVo> _selectedMission;
};

}  // namespace game
