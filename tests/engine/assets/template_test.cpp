/*
 * Builds objects from JSON templates, scenes and bundles, and checks how fields are filled, how
 * overrides merge, what errors say and how long loaded things live. The fixture supplies one
 * template, TestBox, whose component has a field of each kind that the tests fill. Tests that add
 * content of their own call Restart before they load it. Loader turns the completion of
 * asynchronous requests into a list of names whose order can be compared.
 */
#include "engine/assets/fetch.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Wood { Oak, Pine };

// The names given in Describe are the ones that the JSON uses and that error messages quote. Add
// is an operation, so an Action in another object can call it with a number.
struct TestBox : Component {
  void Describe(Fields& fields) override {
    fields("Fuse", fuse);
    fields("Count", count);
    fields("Wood", wood);
    fields("Tint", tint);
    fields("Lid", lid);
    fields("Nails", nails);
    fields("Debris", debris);
    fields("OnOpen", onOpen);
    fields.Operation("Add", [this](int more) { count += more; });
  }

  float fuse = 1;
  int count = 0;
  Wood wood = Wood::Oak;
  Color tint;
  Ref<Object> lid;
  std::vector<Ref<TestBox>> nails;
  Template debris;
  Action onOpen;
};
REGISTER_COMPONENT(TestBox);

struct Loader : Actor {
  template <class T>
  Routine Await(Pending<T> pending, std::string name) {
    // The name is recorded only once the request has been answered, so the list holds the order of
    // completion and not that of the calls.
    co_await pending;
    answered.push_back(name);
  }

  std::vector<std::string> answered;
};

struct Templates : EngineTest {
  Templates() {
    // The file lies in a subfolder, yet it is loaded by its bare name. In the repeated child, {n}
    // counts from 1 and {i} from 0, and each copy stands one step further: the third is Nail3,
    // with Count 2, at x = 2 * 2 = 4. The lid's action is addressed from the lid, so ".." is the
    // box itself.
    AddContent("templates/deep/TestBox.json", R"({
      "TestBox": {"Fuse": 2, "Wood": "Pine", "Lid": "Lid", "Nails": "Row/*"},  // with a comment
      "children": [
        {"name": "Lid", "TestBox": {"OnOpen": {"call": "..:Add", "with": 5}}},
        {"name": "Row", "children": [{"name": "Nail{n}", "repeat": 3, "step": [2, 0, 0], "TestBox": {"Count": "{i}"}}]}]})");
  }
};

TEST_F(Templates, FillFieldsReferencesListsAndActions) {
  const auto box = Template::Load("TestBox").Instantiate()->Get<TestBox>();
  EXPECT_EQ(box->object->name, "TestBox(Clone)");
  EXPECT_EQ(box->wood, Wood::Pine);
  ASSERT_EQ(box->nails.size(), 3u);
  EXPECT_EQ(box->nails[2]->object->name, "Nail3");
  EXPECT_EQ(box->nails[2]->count, 2);
  EXPECT_EQ(box->nails[2]->object->Position().x, 4);
  // Runs Add on the box with 5, through the path that was resolved when the template was
  // instantiated.
  box->lid->Get<TestBox>()->onOpen();
  EXPECT_EQ(box->count, 5);
}

TEST_F(Templates, OverridesMergeAndEachCopyKeepsItsOwnReferences) {
  const auto yard = Spawn(R"({"children": [
    {"template": "TestBox"},
    {"template": "TestBox", "TestBox": {"Tint": "#ff000000"}, "children": [{"name": "Extra"}],
     "set": {"Row/Nail2": {"active": false}, "Lid": {"TestBox": null}}}]})");
  const auto plain = yard->Child(0)->Get<TestBox>(), changed = yard->Child(1)->Get<TestBox>();
  // The override names only Tint, so the template's Fuse of 2 has to survive beside it.
  EXPECT_EQ(changed->fuse, 2);
  // In the form with eight digits the last two are alpha, here 0.
  EXPECT_EQ(changed->tint, (Color{1, 0, 0, 0}));
  // The reference must lead to the lid of this copy, not to that of its neighbour.
  EXPECT_EQ(changed->lid->Parent(), changed->object);
  // Children given beside a template are added after its own, Lid and Row, and so start at index
  // 2.
  EXPECT_EQ(changed->object->Child(2)->name, "Extra");
  // Nail2 is the second nail, index 1. A component set to null is removed, while the lid's object
  // stays.
  EXPECT_FALSE(changed->nails[1]->object->IsActive() || changed->lid->Get<TestBox>());
  EXPECT_TRUE(plain->nails[1]->object->IsActive() && plain->lid->Get<TestBox>());
}

TEST_F(Templates, AMistakeNamesTheFileTheFieldAndWhatWasExpected) {
  // A content folder laid over the game's may hold anything.
  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  // Each entry pairs a faulty text with the start of the message expected after the file's name.
  // In one of them the template holds itself, which would otherwise be instantiated without end.
  const std::pair<const char*, const char*> cases[] = {
      {deep.c_str(), "expected at most 64 levels of nesting"},
      {R"({"TestBox": {"Fuse": "long"}})", "TestBox.Fuse: expected a number, found \"long\""},
      {R"({"TestBox": {"Count": 1.5}})", "TestBox.Count: expected a whole number"},
      {R"({"TestBox": {"Wood": "Elm"}})", "TestBox.Wood: expected one of Oak, Pine"},
      {R"({"TestBox": {"Fues": 1}})", "TestBox.Fues: no such field; expected one of enabled, Fuse"},
      {R"({"TestBox": {"Tint": "#12345"}})", "TestBox.Tint: expected \"#rrggbb\""},
      {R"({"TestBox": {"Lid": "Hat"}})", "TestBox.Lid: expected the name of an object"},
      {R"({"TestBox": {"Nails": "./*"}, "children": [{"name": "A"}]})", "TestBox.Nails.A: expected an object with a"},
      {R"({"TestBox": {"Debris": "Nope"}})", "TestBox.Debris: expected the name of a template"},
      {R"({"TestBox": {"OnOpen": "Nope"}})", "TestBox.OnOpen: expected an operation"},
      {R"({"children": [{}, {"Bocks": {}}]})", "children[1].Bocks: expected a component's class"},
      {R"({"layer": "Nope"})", "layer: expected a layer"},
      {R"({"position": [1, 2]})", "position: expected a list of 3 numbers"},
      {R"({"template": "TestBox", "set": {"Hat": {}}})", "set.Hat: expected the name of an object"},
      {R"({"children": [{"template": "Faulty"}]})", "children[0].template: expected a template that does not hold"},
      {R"({"tag": "a", "tag": "b"})", "tag: expected this field only once"},
      {"{\n\"name\" 1}", "parse error at line 2"},
  };
  for (const auto& [text, message] : cases) {
    AddContent("templates/Faulty.json", text);
    Restart();
    EXPECT_THAT([] { Template::Load("Faulty").Instantiate(); },
                testing::ThrowsMessage<ContentError>(HasSubstr(std::string("templates/Faulty.json: ") + message)));
    // A failure half-way must leave no partly built object behind.
    EXPECT_TRUE(RootObjects().empty()) << text;
  }
}

TEST_F(Templates, LoadsAnswerLaterAndInRequestOrderEvenWhenMissingOrFaulty) {
  AddContent("scenes/faulty.json", R"({"Bocks": {}})");
  Restart();
  // Loading must not depend on game time, which stands still here.
  Time::SetScale(0);
  Loader loader;
  loader.Start(loader.Await(Fetch({}), "request"));
  loader.Start(loader.Await(LoadSceneAsync("faulty"), "scene"));
  loader.Start(loader.Await(Template::LoadAsync("Nope"), "panel"));
  loader.Start(loader.Await(UnloadSceneAsync("nope"), "unload"));
  loader.Start(loader.Await(LoadBundleAsync("nope"), "bundle"));
  // Nothing is answered within the call that asked, not even a request bound to fail.
  EXPECT_THAT(loader.answered, ElementsAre());
  Frames(2);
  // The four loads keep their order among themselves. The empty request was started first but is
  // answered after them.
  EXPECT_THAT(loader.answered, ElementsAre("scene", "panel", "unload", "bundle", "request"));
  // Only the faulty scene is logged. The missing template, scene and bundle are answered without
  // an error in the log.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("scenes/faulty.json: Bocks")));
  EXPECT_FALSE(FindScene("faulty"));
}

TEST_F(Templates, DetachedAndCopiedObjectsGoWithTheirScene) {
  AddContent("scenes/yard.json", R"({"children": [{"template": "TestBox"}]})");
  Restart();
  // Made before the scene is loaded, so it does not belong to the scene, and neither does what is
  // instantiated under it.
  const auto keeper = Object::Create("Keeper");
  LoadScene("yard");
  const auto detached = FindObject("Lid");
  // Taking the lid out of its parent does not take it out of its scene. The copy made next has no
  // parent either and goes to the loaded scene.
  detached->SetParent(nullptr);
  const auto copy = Template::Load("TestBox").Instantiate();
  const auto adopted = Template::Load("TestBox").InstantiateUnder(keeper);

  const Pending<bool> unloaded = UnloadSceneAsync("yard");
  // Unloading is put off to the next frame, so references are still good right after the call.
  EXPECT_TRUE(detached);
  Frames();
  EXPECT_TRUE(unloaded.Result());
  EXPECT_FALSE(detached || copy);
  EXPECT_TRUE(adopted);
}

TEST_F(Templates, WhatIsInUseOutlivesItsBundle) {
  AddContent("bundles/shed/tables/Sizes.json", "[1, 2]");
  Restart();
  const auto pending = LoadBundleAsync("shed");
  Frames();
  const auto sizes = Content::LoadTable<std::vector<int>>("Sizes");
  // A second load gives the same shared table, not another one read from the file.
  EXPECT_EQ(Content::LoadTable<std::vector<int>>("Sizes"), sizes);
  pending.Result()->Unload();
  // After the unload only this pointer still owns the table, so nothing else keeps it in memory.
  EXPECT_EQ(sizes.use_count(), 1);
  EXPECT_THAT(*sizes, ElementsAre(1, 2));
}

}  // namespace
}  // namespace engine
