#pragma once

#include "engine/ui/text.h"
#include "game/core/prelude.h"
#include "game/model/enums.h"

namespace game {

class IAchievementService;
class ILocalizationService;
class IPlayerModel;

enum class AchievementListItemEvent { Collect };

/// One achievement. Its template is the look of one that is not completed.
class AchievementListItemView : public View {
 public:
  Ref<Object> StarActive;
  Ref<Object> StarPassive;
  Ref<Text> Header;
  Ref<Text> Definition;
  /// The only part that may take a press, since the service pays whatever it is asked for. Its grandparent is the
  /// whole collect area.
  Ref<Object> CollectActive;
  Ref<Object> CollectPassive;
  Ref<Text> Reward;
  /// For the texts while the reward waits.
  Color CompletedColor = kWhite;
  /// The achievement's id.
  std::string Key;

  void Describe(Fields& fields) override;
  void OnCollect();
  void SetCollectView(AchievementState state);
};

class AchievementListItemMediator : public Mediator<AchievementListItemView> {
 public:
  void OnRegister() override;

 private:
  Inject<IAchievementService> achievementService;
};

enum class AchievementScreenEvent { Back };

class AchievementScreenView : public View {
 public:
  /// Its children are the items, one for each achievement.
  Ref<Object> Content;

  void Describe(Fields& fields) override;
  void OnBackClick();
};

class AchievementScreenMediator : public Mediator<AchievementScreenView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

 private:
  void Fill(AchievementListItemView& item, const std::string& id, AchievementState state);

  Inject<IAchievementService> achievementService;
  Inject<IPlayerModel> playerModel;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
