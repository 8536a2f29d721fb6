/*
 * Drives the scene loader and the bundle loader in a small context of their own and checks the
 * order in which they answer. The callbacks made by Note and the listener for loaded bundles
 * append to one list of strings, so a single comparison shows who answered, in what order and, for
 * scenes, what was loaded at that moment. A test sends requests, lets frames or seconds pass and
 * compares the list. Requests sent with no time between them bring out the queueing. The fixture
 * makes up the content, and some tests rewrite it midway.
 */
#include "engine/ioc/context.h"
#include "game/core/events/events.h"
#include "game/core/loading/bundle_model.h"
#include "game/core/loading/scene_model.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class LoadingTest : public EngineTest {
 protected:
  LoadingTest() {
    // "one" comes in a bundle of its own, as the content's scenes do; "two" is a file alone.
    AddContent("bundles/one/scenes/one.json", "{}");
    AddContent("bundles/three/scenes/three.json", "{}");
    AddContent("scenes/two.json", "{}");
    // Gives bundles/one_set/tables/one.json and bundles/two_set/tables/two.json, so a bundle and
    // the table in it have different names.
    for (const std::string name : {"one", "two"}) AddContent("bundles/" + name + "_set/tables/" + name + ".json", "{}");
    Restart();
    _context.emplace();
    _context->Bind<SceneModel, ISceneModel>();
    _context->Bind<BundleModel, IBundleModel>();
    // A bundle that was found notes "one_set at bundles/one_set", one that was not notes "nowhere
    // missing".
    _listener.Listen(*_context, BundleEvent::Loaded, [this](const BundleLoadData& loaded) {
      answers.push_back(loaded.Name + (loaded.Bundle ? " at " + loaded.Path : " missing"));
    });
  }

  /// Notes the answer under that label, with the scenes that are loaded at that moment.
  ISceneModel::OnCompleted Note(std::string label) {
    // The label is copied because the callback runs long after this call returns, while Loaded()
    // is read only when the answer comes.
    return [this, label](SceneLayer) { answers.push_back(label + ":" + Loaded()); };
  }

  /// The scenes that are there, each as often as it is there.
  static std::string Loaded() {
    // Each name gets a space in front, so the answer reads "load: one" with one scene and plain
    // "empty:" with none.
    std::string loaded;
    for (const Ref<Scene>& scene : LoadedScenes()) loaded += " " + scene->name;
    return loaded;
  }

  Inject<ISceneModel> scenes;
  Inject<IBundleModel> bundles;
  std::vector<std::string> answers;

 private:
  // Optional, so that the context is built in the constructor's body, after Restart. Both private
  // members are declared after the answers and so are destroyed before them, which keeps the list
  // alive for as long as the listener may write to it.
  std::optional<Context> _context;
  Actor _listener;
};

TEST_F(LoadingTest, ScenesLoadOneAtATimeAndEachReplacesWhatItsLayerHeld) {
  scenes->LoadScene("one", SceneLayer::Background, Note("load"));
  scenes->LoadScene("two", SceneLayer::Middle, Note("beside"));
  Frames(1);
  scenes->LoadScene("nowhere", SceneLayer::Foreground, Note("missing"));
  EXPECT_THAT(logged, Contains(HasSubstr("Queued two")));
  EXPECT_THAT(logged, Contains(HasSubstr("Queued nowhere")));
  // One frame is not enough to finish the first load, so the other two are still behind it.
  EXPECT_TRUE(answers.empty());
  Pass(1);
  // A scene that does not exist answers in its turn too, and leaves the other layers as they were.
  EXPECT_THAT(answers, ElementsAre("load: one", "beside: one two", "missing: one two"));
  EXPECT_THAT(logged, Contains(HasSubstr("Load from queue")));

  answers.clear();
  scenes->LoadScene("three", SceneLayer::Background, Note("replace"));
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("replace: two three")) << "the old scene of the layer went first";
  // The same scene is asked for twice in one layer through both forms of the call, yet it is there
  // once in the end.
  EXPECT_TRUE(scenes->LoadScene("one", SceneLayer::Foreground, true));
  EXPECT_TRUE(scenes->LoadScene("one", SceneLayer::Foreground, Note("forms"), false));
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("replace: two three", "forms: two three one"));
  EXPECT_EQ(SceneModel::FirstLetterToUpper("level7"), "Level7");
  EXPECT_EQ(SceneModel::FirstLetterToUpper("a"), "A");
  EXPECT_EQ(SceneModel::FirstLetterToUpper(""), "");
}

TEST_F(LoadingTest, OnlyAReallyMissingSceneBundleIsWarnedOf) {
  scenes->LoadScene("one", SceneLayer::Background);
  Pass(1);
  // The log keeps growing, so this has to be checked before the next loads put that very warning
  // in it.
  EXPECT_THAT(logged, Not(Contains(HasSubstr("Scene bundle not found"))));
  scenes->LoadScene("two", SceneLayer::Middle, Note("file alone"));
  scenes->LoadScene("nowhere", SceneLayer::Foreground, Note("neither"));
  Pass(1);
  // A scene without a bundle still loads from its file, and one with neither still answers, so a
  // caller that waits is not left hanging.
  EXPECT_THAT(answers, ElementsAre("file alone: one two", "neither: one two"));
  EXPECT_THAT(logged, Contains(HasSubstr("Scene bundle not found: two at bundles/two (no such folder). "
                                         "Attempting direct scene load.")));
  EXPECT_THAT(logged, Contains(HasSubstr("Direct scene load failed for Nowhere: scenes: expected a file named")));
  scenes->Clear(SceneLayer::Middle, Note("unbundled cleared"));
  Pass(1);
  EXPECT_EQ(answers.back(), "unbundled cleared: one");
}

TEST_F(LoadingTest, AClearForgetsAtOnceAndAnswersOnceTheSceneHasGone) {
  scenes->Clear(SceneLayer::Background, Note("empty"));
  scenes->Reload(SceneLayer::Background, Note("reload of nothing"));
  // An empty layer answers a clear at once. A reload with nothing to reload and a clear of no
  // layers give no answer at all.
  scenes->ClearLayers({}, [&](const auto&) { answers.push_back("none"); });
  EXPECT_THAT(answers, ElementsAre("empty:"));

  scenes->LoadScene("one", SceneLayer::Background);
  scenes->LoadScene("two", SceneLayer::Middle);
  scenes->Clear(SceneLayer::Foreground, Note("idle while another loads"));
  scenes->Reload(SceneLayer::Middle, Note("reload of a layer that waits"));
  // The layer holds nothing yet because "two" only waits behind "one", so the clear answers at
  // once. It does not take the waiting load out of the queue: "two" is there later, as "cleared:
  // two" shows.
  scenes->Clear(SceneLayer::Middle, Note("clear of a layer that waits"));
  EXPECT_THAT(answers, ElementsAre("empty:", "idle while another loads:", "clear of a layer that waits:"));
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("empty:", "idle while another loads:", "clear of a layer that waits:"));
  // Dropped only to keep the lists below short.
  answers.pop_back();
  scenes->Clear(SceneLayer::Background, Note("cleared"));
  // The clear before it has already emptied the layer's record, though the scene is still leaving,
  // so this reload finds nothing and stays silent.
  scenes->Reload(SceneLayer::Background, Note("reload after the clear"));
  EXPECT_THAT(answers, ElementsAre("empty:", "idle while another loads:"));
  // Background is on its way out already and is named here again. The answer still comes once,
  // when neither scene is left.
  scenes->ClearLayers({SceneLayer::Background, SceneLayer::Middle},
                      [&](const auto& layers) { Note("both")(layers[0]); });
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("empty:", "idle while another loads:", "cleared: two", "both:"));
}

TEST_F(LoadingTest, AReloadClearsTheLayerFirstAndAnswersOnce) {
  scenes->LoadScene("one", SceneLayer::Background);
  Pass(1);
  // Held to see the scene go: the reference turns false once its scene is destroyed.
  const Ref<Scene> first = FindScene("one");
  scenes->LoadScene("one", SceneLayer::Background, Note("again"));
  Pass(1);
  scenes->Reload(SceneLayer::Background, Note("reload"));
  scenes->LoadScene("two", SceneLayer::Middle, Note("meanwhile"));
  Pass(1);
  EXPECT_FALSE(first);
  // The reload first unloads "one", and "two" gets in before it is loaded again. That is why
  // "meanwhile" sees "two" alone and "reload" comes last.
  EXPECT_THAT(answers, ElementsAre("again: one", "meanwhile: two", "reload: two one"));
}

TEST_F(LoadingTest, TheLobbyAskedForBeforeTheLevelIsClearedStays) {
  scenes->LoadScene("one", SceneLayer::Background);
  Pass(1);
  scenes->LoadScene("two", SceneLayer::Background, Note("lobby"));
  scenes->Clear(SceneLayer::Background, Note("level cleared"));
  Pass(1);
  // The clear is answered while "one" is still there, and it leaves the load of "two" alone. Had
  // it hit the newer request, the player would end up with no scene.
  EXPECT_THAT(answers, ElementsAre("level cleared: one", "lobby: two"));
  EXPECT_EQ(Loaded(), " two");
}

// Where a scene is asked for, or cleared, while it is still on its way or already on its way out.
TEST_F(LoadingTest, ASceneAskedForOrClearedMidwayEndsUpThereOnceOrNotAtAll) {
  scenes->LoadScene("one", SceneLayer::Background);
  Frames(1);
  scenes->LoadScene("one", SceneLayer::Background, Note("asked again while loading"));
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("asked again while loading: one"));

  // "one" is still leaving when it is asked for again, and it must be back once that is over.
  scenes->Clear(SceneLayer::Background);
  scenes->LoadScene("one", SceneLayer::Background, Note("asked while unloading"));
  Pass(1);
  EXPECT_EQ(answers.back(), "asked while unloading: one");

  scenes->LoadScene("two", SceneLayer::Middle);
  Frames(1);
  // Here the load has already begun, unlike one that waits in the queue, so the clear undoes it
  // and answers when "two" is not there.
  scenes->Clear(SceneLayer::Middle, Note("cleared while loading"));
  Pass(1);
  EXPECT_EQ(answers.back(), "cleared while loading: one");
  EXPECT_EQ(Loaded(), " one");
}

TEST_F(LoadingTest, BundleRequestsWaitTheirTurnAndAreEachAnsweredOnce) {
  bundles->LoadBundle("One_Set", BundleLayer::Special1, true);
  bundles->LoadBundle("nowhere", BundleLayer::Special2, false);
  bundles->LoadBundle("two_set", BundleLayer::Special3, false);
  EXPECT_THAT(logged, Contains(HasSubstr("Queued nowhere")));
  EXPECT_TRUE(answers.empty());
  Pass(1);
  // The answer carries the name as it was asked for, "One_Set", while the path is in lower case.
  EXPECT_THAT(answers, ElementsAre("One_Set at bundles/one_set", "nowhere missing", "two_set at bundles/two_set"));
  EXPECT_THAT(logged, Contains(HasSubstr("Bundle not found: nowhere at bundles/nowhere (no such folder)")));

  answers.clear();
  bundles->LoadBundle("one_set", BundleLayer::Special2, false);
  bundles->LoadBundle("nowhere", BundleLayer::Special1, false);
  Pass(1);
  // one_set stays in Special1, so the request for Special2 gets no answer. The read of "nowhere"
  // into Special1 fails and must not push one_set out, which the next request proves by staying
  // silent as well.
  EXPECT_THAT(answers, ElementsAre("nowhere missing")) << "another layer holds one_set";
  bundles->LoadBundle("one_set", BundleLayer::Special2, false);
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("nowhere missing")) << "the failed read left one_set in its layer";
  bundles->Clear(BundleLayer::Common, true);
  bundles->ClearLayers({});
  // Only this clear frees one_set. The two before it, of an empty layer and of no layers, change
  // nothing.
  bundles->ClearLayers({BundleLayer::Special1});
  bundles->LoadBundle("one_set", BundleLayer::Special2, false);
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("nowhere missing", "one_set at bundles/one_set"));
}

TEST_F(LoadingTest, ABundleAskedForAgainInItsLayerIsReadAgainAtOnce) {
  bundles->LoadBundle("one_set", BundleLayer::Special1, true);
  Pass(1);
  AddContent("bundles/one_set/tables/one.json", R"({"read": "again"})");
  // The file has changed on disk, but the table read with the bundle is still the one in use.
  EXPECT_TRUE(Content::ReadData("tables", "one")["read"].IsNull()) << "kept as first read";

  bundles->LoadBundle("two_set", BundleLayer::Special2, false);
  bundles->LoadBundle("one_set", BundleLayer::Special1, true);
  // two_set is still loading, yet the repeated request neither queues nor waits for it, and two
  // frames are enough for both.
  EXPECT_THAT(logged, Not(Contains(HasSubstr("Queued one_set"))));
  Frames(2);
  EXPECT_THAT(answers,
              ElementsAre("one_set at bundles/one_set", "two_set at bundles/two_set", "one_set at bundles/one_set"));
  EXPECT_EQ(Content::ReadData("tables", "one")["read"].Text(), "again");
}

TEST_F(LoadingTest, ClearingABundleDropsWhatWasReadFromItOnlyWhenAskedTo) {
  bundles->LoadBundle("one_set", BundleLayer::Special1, true);
  bundles->LoadBundle("two_set", BundleLayer::Special2, true);
  Pass(1);
  AddContent("bundles/one_set/tables/one.json", R"({"read": "again"})");
  AddContent("bundles/two_set/tables/two.json", R"({"read": "again"})");
  // Both files were rewritten after they were read. With false the old table stays in use, with
  // true it is dropped and the next read finds the new text.
  bundles->Clear(BundleLayer::Special1, false);
  bundles->Clear(BundleLayer::Special2, true);
  EXPECT_TRUE(Content::ReadData("tables", "one")["read"].IsNull());
  EXPECT_EQ(Content::ReadData("tables", "two")["read"].Text(), "again");
  bundles->LoadBundle("one_set", BundleLayer::Special3, false);
  Pass(1);
  // A bundle that a layer still held would not be answered for another layer, so this answer shows
  // that the clear released it.
  EXPECT_EQ(answers.back(), "one_set at bundles/one_set") << "the layer forgot it";
}

// A mistake in what a bundle holds, or in what a caller does with its answer, stops neither loader for good.
TEST_F(LoadingTest, AMistakeInOneLoadLeavesTheLoadsBehindItToGoOn) {
  AddContent("bundles/broken_set/tables/broken.json", "{ no table");
  bundles->LoadBundle("broken_set", BundleLayer::Special1, true);
  bundles->LoadBundle("two_set", BundleLayer::Special2, false);
  // The type is spelled out because a lambda without captures also converts to bool, which another
  // form of LoadScene takes.
  scenes->LoadScene("one", SceneLayer::Background,
                    ISceneModel::OnCompleted([](SceneLayer) { throw ContentError("a level that is broken"); }));
  scenes->LoadScene("two", SceneLayer::Middle, Note("behind it"));
  Pass(1);
  // The bundle counts as loaded although its table cannot be parsed; the mistake turns up among
  // the errors instead.
  EXPECT_THAT(answers, Contains("broken_set at bundles/broken_set"));
  EXPECT_THAT(answers, Contains("two_set at bundles/two_set"));
  EXPECT_THAT(answers, Contains("behind it: one two"));
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_THAT(errors, Contains(HasSubstr("a level that is broken")));
  EXPECT_THAT(errors, Contains(HasSubstr("broken.json")));
}

}  // namespace
}  // namespace game
