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

class LoadingTest : public EngineTest {
 protected:
  LoadingTest() {
    for (const std::string name : {"one", "two"}) {
      AddContent("scenes/" + name + ".json", "{}");
      AddContent("bundles/" + name + "_set/tables/" + name + ".json", "{}");
    }
    Restart();
    _context.emplace();
    _context->Bind<SceneModel, ISceneModel>();
    _context->Bind<BundleModel, IBundleModel>();
    _listener.Listen(*_context, BundleEvent::Loaded, [this](const BundleLoadData& loaded) {
      answers.push_back(loaded.Name + (loaded.Bundle ? "" : " missing"));
    });
  }

  /// Notes the answer under that label, with the scenes that are loaded at that moment.
  ISceneModel::OnCompleted Note(std::string label) {
    return [this, label](SceneLayer) {
      answers.push_back(label + ":");
      for (const char* name : {"one", "two"}) answers.back() += FindScene(name) ? std::string(" ") + name : "";
    };
  }

  Inject<ISceneModel> scenes;
  Inject<IBundleModel> bundles;
  std::vector<std::string> answers;

 private:
  std::optional<Context> _context;
  Actor _listener;
};

TEST_F(LoadingTest, SceneRequestsWaitTheirTurnAndAreEachAnsweredOnce) {
  scenes->LoadScene("one", SceneLayer::Background, Note("load"));
  scenes->LoadScene("one", SceneLayer::Background, Note("again"));
  scenes->LoadScene("two", SceneLayer::Middle, Note("beside"));
  scenes->Reload(SceneLayer::Middle, Note("reload"));
  scenes->Clear(SceneLayer::Middle, Note("clear"));
  scenes->Reload(SceneLayer::Middle, Note("reload of nothing"));
  scenes->LoadScene("nowhere", SceneLayer::Middle, Note("missing"));
  scenes->LoadScene("two", SceneLayer::Background, Note("replace"));
  EXPECT_TRUE(answers.empty());
  Pass(2);
  EXPECT_THAT(answers, ElementsAre("load: one", "again: one", "beside: one two", "reload: one two", "clear: one",
                                   "missing: one", "replace: two"));
  EXPECT_THAT(logged, Contains(HasSubstr("Scene bundle not found: nowhere at bundles/nowhere (no such folder). "
                                         "Attempting direct scene load.")));
  EXPECT_THAT(logged, Contains(HasSubstr("Direct scene load failed for Nowhere: scenes: expected a file named")));
}

TEST_F(LoadingTest, EveryFormOfTheRequestLoadsAndSaysSo) {
  EXPECT_TRUE(scenes->LoadScene("one", SceneLayer::Background));
  EXPECT_TRUE(scenes->LoadScene("one", SceneLayer::Background, true));
  EXPECT_TRUE(scenes->LoadScene("two", SceneLayer::Middle, Note("two"), false));
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("two: one two"));
  EXPECT_EQ(SceneModel::FirstLetterToUpper("level7"), "Level7");
  EXPECT_EQ(SceneModel::FirstLetterToUpper("a"), "A");
  EXPECT_EQ(SceneModel::FirstLetterToUpper(""), "");
}

TEST_F(LoadingTest, ASceneAskedForWhileItUnloadsComesBackFresh) {
  scenes->LoadScene("one", SceneLayer::Background);
  Pass(1);
  const Ref<Scene> first = FindScene("one");
  scenes->Clear(SceneLayer::Background);
  scenes->LoadScene("one", SceneLayer::Background, Note("retry"));
  Pass(1);
  EXPECT_FALSE(first);
  EXPECT_THAT(answers, ElementsAre("retry: one"));
}

TEST_F(LoadingTest, ClearingAnswersAtOnceWhenThereIsNothingToUnload) {
  scenes->Clear(SceneLayer::Background, Note("empty"));
  EXPECT_THAT(answers, ElementsAre("empty:"));

  scenes->LoadScene("one", SceneLayer::Background,
                    ISceneModel::OnCompleted([](SceneLayer) { throw std::runtime_error("a faulty caller"); }));
  scenes->LoadScene("two", SceneLayer::Middle);
  scenes->Clear(SceneLayer::Foreground, Note("idle while another loads"));
  EXPECT_THAT(answers, ElementsAre("empty:", "idle while another loads:"));
  scenes->ClearLayers({}, [&](const auto&) { answers.push_back("none"); });
  scenes->ClearLayers({SceneLayer::Background, SceneLayer::Middle},
                      [&](const auto& layers) { Note("both")(layers[0]); });
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("empty:", "idle while another loads:", "both:"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a faulty caller")));
}

TEST_F(LoadingTest, BundleRequestsWaitTheirTurnAndAreEachAnsweredOnce) {
  bundles->LoadBundle("One_Set", BundleLayer::Special1, true);
  bundles->LoadBundle("one_set", BundleLayer::Special1, false);
  bundles->LoadBundle("one_set", BundleLayer::Special2, false);
  bundles->LoadBundle("nowhere", BundleLayer::Special1, false);
  bundles->LoadBundle("two_set", BundleLayer::Special3, false);
  EXPECT_TRUE(answers.empty());
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("One_Set", "one_set", "one_set", "nowhere missing", "two_set"));

  answers.clear();
  bundles->LoadBundle("one_set", BundleLayer::Special2, false);
  Pass(1);
  EXPECT_TRUE(answers.empty()) << "the failed read left it in its first layer";
  bundles->ClearLayers({BundleLayer::Special1});
  bundles->LoadBundle("one_set", BundleLayer::Special2, false);
  Pass(1);
  EXPECT_THAT(answers, ElementsAre("one_set"));
}

}  // namespace
}  // namespace game
