/*
 * Plays animator graphs and clips on spawned objects, lets time pass and checks the states,
 * positions and event counts that result. Apart from the soldier, the graphs and clips are written
 * inline as JSON, so the expected numbers can be worked out from the text beside them. StepCounter
 * is what the clips act on: their events and tracks name its operations, and its fields keep what
 * was called.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::HasSubstr;

// Events call Step and Hide by name, while a track drives SetLevel with a value that changes over
// the clip.
class StepCounter : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Operation("Step", [this] { ++steps; });
    fields.Operation("Hide", [this] { object->SetActive(false); });
    fields.Operation("SetLevel", [this](float value) { level = value; });
  }

  int steps = 0;
  float level = 0;
};

REGISTER_COMPONENT(StepCounter);

using Animations = EngineTest;

TEST_F(Animations, TheSoldierFollowsItsParameters) {
  const auto animator = Spawn(R"({"Animator": {"Graph": "soldier"}})")->Get<Animator>();
  const auto statesAfter = [&](double seconds) {
    Pass(seconds);
    return std::string(animator->CurrentState(0)) + " " + std::string(animator->CurrentState(1));
  };
  // Setting a parameter that the graph does not have must pass without an exception.
  animator->SetBool("NoSuchThing", true);
  animator->SetFloat("Speed", 1);
  animator->SetBool("Shoot", true);
  EXPECT_EQ(statesAfter(0.2), "Ground Fire");
  animator->SetBool("Shoot", false);
  animator->SetTrigger("Throw");
  EXPECT_EQ(statesAfter(0.2), "Ground Throw");
  // With Shoot off and the trigger used up, the upper layer finds its own way back from Throw to
  // Free.
  EXPECT_EQ(statesAfter(1), "Ground Free");
  animator->SetBool("Lay", true);
  EXPECT_EQ(statesAfter(0.1), "Lay Free");

  // With time stopped the states stay put, but the parameters set meanwhile are kept and take
  // effect once time runs again.
  Time::SetScale(0);
  Frames();
  animator->SetBool("Die", true);
  animator->SetBool("Shoot", true);
  EXPECT_EQ(statesAfter(1), "Lay Free");
  Time::SetScale(1);
  EXPECT_EQ(statesAfter(2), "Die Free");
  animator->SetBool("Die", false);
  animator->SetBool("Lay", false);
  // Shoot has been true since the pause. Die kept the upper layer Free, and Fire follows without a
  // new SetBool.
  EXPECT_EQ(statesAfter(0.2), "Ground Fire");
}

TEST_F(Animations, AFollowerRidesItsJointThroughAFade) {
  Spawn(R"({"position": [0, 0, -10], "Camera": {}})");
  const Ref<Object> figure = Spawn(R"({
    "SkinnedMeshRenderer": {"Mesh": {
      "joints": [{"name": "arm", "at": [0, 2, 0]}, {"name": "hand", "parent": "arm", "at": [0, 1, 0]}],
      "parts": [{"box": 1, "joint": "arm"}]}},
    "Animator": {"Graph": {
      "parameters": {"state": "Integer"},
      "clips": {"rest": {}, "point": {"tracks": {"arm": -90}}},
      "layers": [{"states": {"Rest": "rest", "Point": "point"},
                  "transitions": [{"to": "Point", "when": "state == 2", "fade": 1}]}]}},
    "children": [{"name": "Ring", "JointFollower": {"Joint": "hand"}}]})");
  // Both joints are placed in the figure's space, so the hand hangs 1 below the arm: at y 1, with
  // the arm at y 2.
  const auto expectRingAt = [&](Vec3 place) { EXPECT_LT(Distance(figure->Find("Ring")->Position(), place), 0.02f); };
  // The only transition asks for 2, so 1 must leave the graph in Rest.
  figure->Get<Animator>()->SetInteger("state", 1);
  Frames(3);
  expectRingAt({0, 1, 0});
  figure->Get<Animator>()->SetInteger("state", 2);
  Pass(0.5);
  // Half of the one-second fade turns the arm by half of -90 degrees. The hand, 1 away from the
  // joint, is then 0.707 below it and 0.707 in front.
  expectRingAt({0, 2 - 0.707f, 0.707f});
  Pass(0.6);
  expectRingAt({0, 2, 1});
}

TEST_F(Animations, EventsComeOnceEachPlayAndMaySwitchTheirObjectOff) {
  // The doubled braces become single ones in the formatted text; the one plain pair takes the
  // clip.
  const auto spawn = [](std::string_view clip) {
    return Spawn(
               fmt::format(
                   R"({{"StepCounter": {{}}, "Animation": {{"PlayOnAwake": true, "Clips": {{"clips": {{"a": {}}}}}}}}})",
                   clip))
        ->Get<StepCounter>();
  };
  const auto hiding = spawn(R"({"loop": true, "events": {"0.2": "Step", "0.5": "Hide"}})");
  const auto looping = spawn(R"({"loop": true, "events": {"0": "Step", "0.5": "Step"}})");
  const auto once = spawn(R"({"events": {"0": "Step", "1": "Step"}, "tracks": {".:SetLevel": {"0": 1, "1": 5}}})");
  // In 3.2 seconds the looping clip, one second long, steps at 0, 0.5, 1 and so on up to 3, which
  // makes 7. The hiding one steps at 0.2 and switches its object off at 0.5, so it never comes
  // round again. The one without a loop must still reach its event and its track's value at the
  // very end.
  Pass(3.2);
  EXPECT_EQ(hiding->steps, 1);
  EXPECT_EQ(looping->steps, 7);
  EXPECT_EQ(once->steps, 2);
  EXPECT_EQ(once->level, 5);
}

TEST_F(Animations, AClipPlayedAgainStartsFromWhereItsObjectNowStands) {
  const Ref<Object> body = Spawn(R"({"position": [5, 9, 0], "children": [{"name": "Lid", "position": [0, 1, 0]}],
    "Animation": {"Clips": {"clips": {"sink": {"tracks": {".move": {"0": 0, "1": -2}, "Lid.move": {"0": 0, "1": 3}}}}}}})");
  const auto animation = body->Get<Animation>();
  // Neither an unknown name nor an index past the single clip starts anything.
  animation->Play("unknown");
  animation->Play(1);
  EXPECT_FALSE(animation->IsPlaying());
  // The second Play comes in mid-clip and must not count from the half-sunk position, or the body
  // would end more than 2 below its start. The lid is not put back between the rounds: it stands
  // at 4 when the second begins and must end at 4 again, not at 7. Only an object moved by
  // something other than the clip gets a new starting place.
  for (const Vec3 start : {Vec3(5, 9, 0), Vec3(-3, 9, 4)}) {
    body->SetPosition(start);
    animation->Play();
    Pass(0.5);
    animation->Play("sink");
    Pass(1.2);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_LT(Distance(body->Position(), start - 2.f * kUp), 1e-4f);
    EXPECT_NEAR(body->Find("Lid")->LocalPosition().y, 4, 1e-4f);
  }
}

TEST_F(Animations, MistakesNameTheirField) {
  // Each graph holds one mistake, and the message must say what would have been accepted in that
  // place.
  const std::pair<std::string, std::string> kCases[] = {
      {R"({"clips": {"a": {"tracks": {"arm": {"2": 0}}}}})", "a moment from 0 to 1"},
      {R"({"clips": {"a": {"base": "b"}}})", "an earlier clip"},
      {R"({"layers": [{"states": {"A": "nothing"}}]})", "one of the clips"},
      {R"({"layers": [{"states": {"A": {}}, "transitions": [{"to": "A", "when": "Fly"}]}]})", "one of the parameters"}};
  for (const auto& [graph, message] : kCases) {
    const std::string description = R"({"Animator": {"Graph": )" + graph + "}}";
    EXPECT_THAT([&] { Spawn(description); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
  }
}

}  // namespace
