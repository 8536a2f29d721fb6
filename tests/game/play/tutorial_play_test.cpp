// The first level as a new player meets it: each step is asked for on the quest line as it begins, and the range is
// shot from the road beside it, on the side of the camp.

#include "drive/level_steps.h"
#include "engine/ui/text.h"
#include "game/core/localization/localization_service.h"
#include "game/enemies/props/destroy_object.h"
#include "game/level/quests/quest_data.h"
#include "game/model/missions/mission_model.h"
#include "tests/game/level/level_test.h"

using namespace game;

namespace {

class TutorialPlay : public LevelTest {
 protected:
  /// What the quest line shows, with its mark; empty while it is hidden.
  static std::string QuestLine() {
    const auto line = drive::Driver::Named("HudScreen/QuestLine");
    return line.empty() ? "" : line[0]->GetInChildren<Text>()->text;
  }
  static std::string Asked(const std::string& key) { return Get<ILocalizationService>().GetText(key) + "<sprite=4>"; }

  static std::vector<Ref<DestroyObject>> Props(std::string_view id) {
    std::vector<Ref<DestroyObject>> props = FindComponents<DestroyObject>();
    std::erase_if(props, [&](const Ref<DestroyObject>& prop) { return prop->Id != id; });
    return props;
  }

  /// Taps each where shots aim, and waits for it to go off.
  void ShootEach(std::string_view id) {
    const auto props = Props(id);
    ASSERT_FALSE(props.empty());
    for (const Ref<DestroyObject>& prop : props) {
      const Vec3 aim = prop->object->Position() + Vec3(0, 2, 0);
      EXPECT_LT(Distance(WithY(aim, 0), WithY(Captain()->Position(), 0)), 23) << "from the road";
      TapAt(aim);
      EXPECT_TRUE(PassUntil([&] { return prop->IsExplode; }, 3)) << prop->object->Path() << " still stands";
      Pass(1);
    }
  }
};

TEST_F(TutorialPlay, EachStepIsAskedForAsItBeginsAndTheRangeFallsToShotsFromTheRoad) {
  Boot();
  drive::StartLevel(Driver(), 1, {"char01"});
  const auto& messages = Watch(GamePlayEvent::ShowQuestMessage);
  const auto& inputs = Watch(GamePlayEvent::DisableCinematic);
  SkipIntro();
  Drive("until InfoPanel\n tap InfoPanel/Close");
  EXPECT_EQ(QuestLine(), Asked("L1_Range"));

  // The far lane of the road, abreast of the targets: walking in plays the range's dialog.
  Teleport(At(14, 31));
  ASSERT_TRUE(PassUntil([&] { return !inputs.empty(); }, 30));
  Pass(1);
  ShootEach("TargetPanel");
  Pass(0.5);
  EXPECT_EQ(QuestLine(), Asked("DestroyTargets")) << "the step that opens the gate";
  ShootEach("TutorialBarrel");
  EXPECT_TRUE(Get<IMissionModel>().CurrentLevel->QuestList.at(0)->IsCompleted);

  Drive("play 900");
  ASSERT_TRUE(IsOpen("SuccessScreen"));
  // Every quest is asked for before it is done.
  std::vector<std::string> asked;
  for (const auto& message : messages) {
    const auto record = message.As<QuestMessage>();
    if (!record.IsCompleted && (asked.empty() || asked.back() != record.Message)) asked.push_back(record.Message);
  }
  EXPECT_THAT(asked, testing::IsSupersetOf({"L1_Range", "DestroyTargets", "L1_Roadblock", "GotoExtractionPoint"}));
  for (const auto& quest : Get<IMissionModel>().CurrentLevel->QuestList) {
    const auto first = [&](bool done) {
      return std::ranges::find_if(messages, [&](const engine::Event& message) {
        const auto record = message.As<QuestMessage>();
        return record.Message == quest->MetaKey && record.IsCompleted == done;
      });
    };
    EXPECT_LT(first(false), first(true)) << quest->MetaKey;
  }
}

}  // namespace
