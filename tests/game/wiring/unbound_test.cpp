#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/core/loading/scene_model.h"
#include "game/core/localization/localization_service.h"
#include "game/core/rate_us/rate_us_panel.h"
#include "game/core/unbound/language_command.h"
#include "game/core/unbound/object_pool_model.h"
#include "game/model/player/player_model.h"
#include "game/model/save/base64.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/unbound/config_service.h"
#include "game/wiring/unbound/commands.h"
#include "game/wiring/unbound/promotion_screens.h"
#include "game/wiring/unbound/records.h"
#include "game/wiring/unbound/utilities.h"
#include "platform/share.h"
#include "tests/game/game_test.h"
#include "tests/game/ui/panel_fit.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Signals that belong to no game feature: a test binds the commands it wants to run to one of
// them, and dispatching it runs just that binding.
enum class Trigger { First, Second };

class UnboundCoreTest : public GameTest {
 protected:
  UnboundCoreTest() {
    // The main screen's content is added before Boot, so it is already there while the game
    // starts.
    AddContent("panels/MainScreen.json", "{}");
    Boot();
  }

  static Context& Root() { return *Context::Root(); }
  // Builds an object from a JSON description in which component names are keys, as a prefab would
  // list them; "children" nests further objects.
  static Ref<Object> Make(std::string_view description) {
    return Template("Made", Data::Parse(description, "the test")).Instantiate();
  }
};

TEST_F(UnboundCoreTest, TheSecondStartPathActsFromItsThirdRunOn) {
  Root().On<InitUserDataCommand>(Trigger::First);
  const Ref<Scene> lobby = FindScene(kLobbyScene);
  const auto coins = [] { return Get<IWalletModel>().GetBalance(CurrencyType::Coin); };
  Dispatch(Trigger::First);
  Dispatch(Trigger::First);
  // The first two runs leave the balance at 500. The third, with a score of 1,000,000 in place,
  // brings it to 100,500, a gain of 100,000.
  EXPECT_EQ(coins(), 500);

  // This reference is held across the third run and Star is read through it afterwards, so the
  // command has to update the existing record in place.
  ResultVo& result = *Get<IPlayerModel>().Player->Results.at(0);
  result.Score = 1'000'000;
  Dispatch(Trigger::First);
  EXPECT_EQ(coins(), 100'500);
  EXPECT_TRUE(Get<ITeamModel>().GetByKey(CharTag::Hawk));
  EXPECT_EQ(result.Star, 3);
  Pass(0.9);
  EXPECT_TRUE(lobby);
  // The old reference going empty while a lobby can be found again proves that the scene was
  // replaced, not merely kept; 0.9 seconds after the dispatch the old one was still alive.
  EXPECT_TRUE(PassUntil([&] { return !lobby && FindScene(kLobbyScene); }));
}

TEST_F(UnboundCoreTest, LoadingUserDataGivesTheSaveOrElseDefaults) {
  Root()
      .On<LoadGameDataCommand, LoadAssetsCommand, LoadUserDataCommand, ChangeLanguageCommand>(Trigger::First)
      .InSequence();
  // Here CheckUserCommand comes before loading, and the same load command ends with a new user, no
  // results and default settings instead of the save's four results.
  Root().On<CheckUserCommand, LoadUserDataCommand>(Trigger::Second).InSequence();
  // Watch gives a reference to a growing list, so it is taken before the dispatch and read after
  // it.
  const auto& inits = Watch(SystemEvent::InitGame);
  const IPlayerModel& model = Get<IPlayerModel>();

  Dispatch(Trigger::First);
  EXPECT_EQ(model.Player->Results.size(), 4u);
  EXPECT_EQ(inits.size(), 2u);
  EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), "ar");

  Dispatch(Trigger::Second);
  EXPECT_TRUE(model.IsNewUser);
  EXPECT_TRUE(model.Player->Results.empty());
  EXPECT_EQ(model.Settings->Effects, 0.8f);
}

TEST_F(UnboundCoreTest, TheRequestsThatNothingSendsOpenTheirPanels) {
  Root().On<OpenTrooperPanelCommand>(Trigger::First);
  const auto& requests = Watch(ScreenEvent::OpenPanel);
  Dispatch(Trigger::First);
  EXPECT_EQ(requests.at(0).As<std::shared_ptr<IPanelVo>>()->LayerIndex, kPopupLayer);
  Frames(3);
  // The request itself is well formed and reaches the popup layer; the panel has no content to
  // open, which shows up as this one error a few frames later.
  EXPECT_THAT(TakeErrors(), ElementsAre("Panel not found!! TrooperPanel"));

  Dispatch(SystemEvent::OpenMissionScreen);
  Pass(0.9);
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LoadingScreen"));
  Drive("until LevelScreen 0.5");
}

TEST(SkillTypeTest, EachColourGivesTheOneBeforeIt) {
  using enum SkillType;
  using Extensions::GetSkillType;
  // The step wraps round: Red gives Blue, Green gives Red, Blue gives Green. The extra parentheses
  // keep the macro from splitting the braced list at its commas.
  EXPECT_THAT((std::array{GetSkillType(Red), GetSkillType(Green), GetSkillType(Blue)}), ElementsAre(Blue, Red, Green));
}

TEST(RequestRecordTest, ArgumentsOutOfFieldOrderLandInTheirFields) {
  // All four arguments are strings, so a mix-up between parameters and fields would still compile;
  // only checks by value can catch it.
  const PurchaseCoinRequestVo coins("payload", "EUR", "pcoin1", "0.99");
  EXPECT_EQ(coins.ProductId, "pcoin1");
  EXPECT_EQ(coins.Price, "0.99");
  const InfiniteLevelCheckpointRequestVo checkpoint(12, 1, {}, 3);
  EXPECT_EQ(checkpoint.DeadTruck, 3);
  EXPECT_EQ(checkpoint.DeadCivil, 1);
}

// Shows which of the pool's two hooks ran last; it starts out awake.
struct Sleeper : Component, IPoolable {
  void Wake() override { asleep = false; }
  void Sleep() override { asleep = true; }
  bool asleep = false;
};

TEST_F(UnboundCoreTest, ThePoolHandsOutItsOldestFreeCopy) {
  Root().Bind<ObjectPoolModel, IObjectPoolModel>();
  IObjectPoolModel& pool = Get<IObjectPoolModel>();
  const Template source("Thing", Data::Map());
  pool.Pool("things", source, 2, 3);
  // Pooling under a key already in use is refused with a log line. The five copies asked for here
  // are not added: the test later runs out after the original two.
  pool.Pool("things", source, 5, 3);
  EXPECT_THAT(logged, Contains("Already have things"));

  const Ref<Object> first = pool.Get("things");
  EXPECT_EQ(first->LocalPosition(), Vec3(-15));
  const Ref<Sleeper> sleeper = first->Add<Sleeper>();
  pool.HideAll();
  // An unknown key leaves the object as it is, still active, so the return under the right key
  // below is what puts it to sleep.
  pool.Return("others", first, 1);
  EXPECT_TRUE(first->IsActive());

  pool.Return("things", first, 1);
  EXPECT_TRUE(sleeper->asleep && !first->IsActive());
  // The first copy went to the back of the queue on its return, so the one not yet handed out
  // comes first, then the returned one, and the third request finds the pool empty. The order of
  // these three calls matters.
  EXPECT_FALSE(pool.Get("things")->IsActive());
  EXPECT_EQ(pool.Get("things"), first);
  EXPECT_FALSE(pool.Get("things"));
}

TEST_F(UnboundCoreTest, OnlyAGoodRatingLeadsToTheStore) {
  Root().On<RateUsRequestCommand>(SystemEvent::RateUsRequest);
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  // The first element spells out std::pair because the braced ones after it cannot fix the list's
  // type. The answer that opens a page comes last, so the expected counts hold for a running
  // total.
  for (const auto& [answer, pagesOpened] : {std::pair{"back", 0u}, {"tap Rate3", 0u}, {"tap Rate4", 1u}}) {
    Dispatch(SystemEvent::RateUsRequest);
    Drive(fmt::format("until RateUsPanel\n{}\nwait 0.1", answer));
    EXPECT_FALSE(IsOpen("RateUsPanel"));
    EXPECT_EQ(Desktop().OpenedUrls().size(), pagesOpened);
  }
  EXPECT_EQ(saves.size(), 2u);
}

// A rating and the back key in one frame are one answer: the panel runs its record's callback once.
TEST_F(UnboundCoreTest, ARatingAndABackPressInOneFrameAnswerOnce) {
  int cancels = 0;
  const auto request = std::make_shared<PanelVo>(BaseGameElement::RateUsPanel, kPopupLayer, false);
  request->OnCancel = [&] { ++cancels; };
  OpenPanel(request);
  Drive("until RateUsPanel");
  const Ref<RateUsPanelView> panel = FindComponent<RateUsPanelView>();
  // Both handlers are called directly with no frame in between, so the panel is still there for
  // the second one. The rating came first and its page opens; the back key adds no second
  // callback.
  panel->OnRateClick(4);
  panel->OnBackKey();
  Frames(3);
  EXPECT_FALSE(IsOpen("RateUsPanel"));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(Desktop().OpenedUrls().size(), 1u);
}

// Stands for whatever follows the score animation: it offers an operation under the name
// "NextAnimation" and counts how often it is called.
struct Sequel : Component {
  int asked = 0;
  void Describe(Fields& fields) override {
    fields.Operation("NextAnimation", [this] { ++asked; });
  }
};
// Registration lets the JSON description below create the component by name; Sleeper does without
// it because it is added by type.
REGISTER_COMPONENT(Sequel);

TEST_F(UnboundCoreTest, AScoreCountsUpInFramesAndThenAsksForTheNextAnimation) {
  const Ref<Object> owner =
      Make(R"({"Sequel": {}, "children": [{"Text": {}, "ScoreText": {"PreText": "+"}, "TriggerNextAnimation": {}}]})");
  const Ref<Object> label = owner->Child(0);
  Frames();
  label->Get<ScoreText>()->SetValue(100);
  label->Get<ScoreText>()->Play();
  Frames();
  // One frame covers 30% of the way to the target: from 0 towards 100 that is 30, with PreText in
  // front.
  EXPECT_EQ(label->Get<Text>()->text, "+30");
  Frames(24);
  // After 25 frames of counting nothing has been asked; the 26th reaches 100 and asks once, and
  // the direct PlayNext below makes it 2.
  EXPECT_EQ(owner->Get<Sequel>()->asked, 0);
  Frames();
  EXPECT_EQ(label->Get<ScoreText>()->Value(), 100);
  label->Get<TriggerNextAnimation>()->Invoke("PlayNext");
  EXPECT_EQ(owner->Get<Sequel>()->asked, 2);

  label->Get<ScoreText>()->Format = "0.00";
  label->Get<ScoreText>()->AutoPlay = true;
  // With AutoPlay set, the new value starts the count without Play. It runs on from 100, so 30% of
  // the way to 99 is 99.70, written with two decimals.
  label->Get<ScoreText>()->SetValue(99);
  Frames();
  EXPECT_EQ(label->Get<Text>()->text, "+99.70");
}

TEST_F(UnboundCoreTest, TheCameraCentresOnItsDesignFrame) {
  const Ref<Object> camera = Make(R"({"position": [0, 0, -10], "Camera": {}, "ResizeCamera": {}})");
  // The camera moves in x and y but keeps its own z of -10. The numbers hang together: 16.875 is
  // 30 × 9/16, and SceneWidth gets the same value as x.
  EXPECT_EQ(camera->Position(), Vec3(16.875f, -30, -10));
  EXPECT_EQ(camera->Get<Camera>()->orthographicSize, 30);
  EXPECT_EQ(PerRun<GameConstant>().SceneWidth, 16.875f);
}

TEST_F(UnboundCoreTest, AStoredPictureReadsBackAndAnythingElseAsNone) {
  // Two pixels of four bytes each; the second is half transparent, so the alpha channel has to
  // survive the round trip too.
  const Texture picture{.width = 2, .height = 1, .pixels = {1, 2, 3, 255, 40, 50, 60, 128}};
  TextureStore::Write("picture", &picture);
  EXPECT_EQ(TextureStore::Read("picture")->pixels, picture.pixels);
  // Writing null clears the entry, after which reading gives nothing.
  TextureStore::Write("picture", nullptr);
  EXPECT_FALSE(TextureStore::Read("picture"));
  // Puts text that is no picture straight under the store's key, without going through Write.
  Host().preferences->SetString("picture", "AAAA");
  EXPECT_FALSE(TextureStore::Read("picture"));
}

// Keeps the last shared item instead of showing a sheet, so the test can look at it afterwards.
struct KeptShare : platform::IShareSheet {
  void Share(const platform::SharedItem& shared) override { item = shared; }
  platform::SharedItem item;
};

TEST_F(UnboundCoreTest, SharingWritesThePictureAndTagsTheText) {
  const auto sheet = std::make_shared<KeptShare>();
  Host().shareSheet = sheet;
  Make(R"({"ShareAppLink": {"Link": "https://example.org", "Image": "star"}})")->Get<ShareAppLink>()->ShareScore("900");
  EXPECT_EQ(sheet->item.text, "900 #pointman\n https://example.org");
  EXPECT_TRUE(std::filesystem::exists(sheet->item.imageFile));
}

TEST_F(UnboundCoreTest, AMaterialWhoseBundleWasUnloadedIsTakenUpAfreshAsTheMeshStarts) {
  const Material stale = Material::Load("boss");
  Bundle("shaders").Unload();
  const Material unnamed(Palette{{"helmet", kWhite}});
  std::vector<Ref<MeshRenderer>> meshes;
  // Materials are assigned before the first frame because ShaderFix does its work as the mesh
  // starts.
  for (const Material& paint : {stale, unnamed}) {
    meshes.push_back(Make(R"({"MeshRenderer": {}, "ShaderFix": {}})")->Get<MeshRenderer>());
    meshes.back()->material = paint;
  }
  Frames();
  // Materials compare by more than their colours: the reloaded one differs from the stale one
  // although both palettes are equal. The unnamed one has no name to load it by and stays as it
  // was.
  EXPECT_NE(meshes[0]->material, stale);
  EXPECT_EQ(meshes[0]->material, Material::Load("boss"));
  EXPECT_EQ(*meshes[0]->material.GetPalette(), *stale.GetPalette()) << "the same paint, read afresh";
  EXPECT_EQ(meshes[1]->material, unnamed);
}

TEST_F(UnboundCoreTest, TheCreditsRollFasterUnderAFingerAndLeaveOnBack) {
  Drive("open CreditsScreen");
  const Ref<ScrollView> roll = FindComponent<CreditsScreenView>()->ScrollRect;
  // Returns how far the roll moved during one step. The normalized y falls as the credits advance,
  // hence before minus after.
  const auto distanceIn = [&](const char* step) {
    const float before = roll->NormalizedPosition().y;
    Drive(step);
    return before - roll->NormalizedPosition().y;
  };
  const float usual = distanceIn("wait 2");
  EXPECT_GT(usual, 0);
  // Both steps last two seconds, so distances compare as speeds: holding must give between 2.75
  // and 3.25 times the usual distance.
  EXPECT_NEAR(distanceIn("hold 640,400 2"), 3 * usual, usual / 4);
  Drive("back\nuntil MainScreen");
}

class OtherGamesTest : public UnboundCoreTest {
 protected:
  // Binds the service on the first call only, so a test can call this again to hand over other
  // values.
  static void Configure(IConfigService::Values values) {
    if (!Root().IsBound<IConfigService>()) Root().Bind<DummyConfigService, IConfigService>();
    Get<IConfigService>().SetDefaults(std::move(values));
  }
  // Packs the list the way the screen expects to find it in the configuration: serialized, then
  // Base64 text under one key.
  static IConfigService::Values Listing(const std::vector<OtherGameData>& games) {
    return {{"OtherGamesData", EncodeBase64(nrbf::Serialize(games))}};
  }
};

/// Answers only when told to, with a picture as wide as the address is long; a drawing from http://c.
struct BannerServer : platform::IHttp {
  void Send(platform::HttpRequest request, std::function<void(platform::HttpResponse)> done) override {
    const int width = static_cast<int>(request.url.size());
    const std::string png = EncodePng({.width = width, .height = 1, .pixels = std::vector<std::uint8_t>(width * 4)});
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"></svg>)";
    // The reply is queued with copies of its data, since the request is moved away below.
    // Addresses with other beginnings are recorded in asked but get no answer, so the two lists
    // need not have the same indices.
    if (request.url.starts_with("http://b")) answers.push_back([=] { done({200, png, ""}); });
    if (request.url.starts_with("http://c")) answers.push_back([=] { done({200, svg, ""}); });
    asked.push_back(std::move(request));
  }
  // Nothing to poll: replies arrive when a test calls an entry of answers.
  void Poll() override {}

  std::vector<std::function<void()>> answers;
  std::vector<platform::HttpRequest> asked;
};

TEST_F(OtherGamesTest, PagesThroughTheOthersAndOpensOnlySafeLinks) {
  const auto server = std::make_shared<BannerServer>();
  const auto realHttp = std::exchange(Host().http, server);
  Configure(Listing({{1, "first", "http://b/1", "market://details?id=first", "", {}, true},
                     {2, "org.pointman.game", "http://b/self", "https://example.org"},
                     {3, "second", "http://b/22", "file:///etc/passwd"}}));
  // A panel of the game that covers the room holds the room's camera; this one, opened bare, must do so itself, or a
  // tap on its buttons also reaches what stands behind them in the room.
  Dispatch(GamePlayEvent::BlockLobby, true);
  // The second tap on the frame falls on the entry with a file link and opens nothing, so one
  // opened address remains. The middle entry is left out of the paging, which makes "second" the
  // last page.
  Drive("open OtherGamesScreen\ntap Frame\ntap Next\ntap Frame");
  const Ref<OtherGamesScreenView> screen = FindComponent<OtherGamesScreenView>();
  EXPECT_THAT(Desktop().OpenedUrls(), ElementsAre("market://details?id=first"));
  EXPECT_TRUE(screen->PreButton->IsActive() && !screen->NextButton->IsActive());

  // Delivers the first entry's banner while the second is showing; it must not appear there, but
  // is kept for when the player pages back.
  server->answers.at(0)();
  Frames(2);
  EXPECT_TRUE(screen->LoadingIcon->IsActive()) << "that was the other entry's picture";
  Drive("tap Previous");
  // The first entry's address has ten characters, so its picture is ten pixels wide.
  EXPECT_EQ(screen->Banner->sprite.NativeSize().x, 10);
  EXPECT_FALSE(screen->LoadingIcon->IsActive());
  // One request for each of the two listed games: paging back used the picture already received.
  EXPECT_EQ(server->answers.size(), 2u);
  Host().http = realHttp;
}

// The list comes from outside: its banners are asked for only on the web, in limited time, and taken only as photos.
TEST_F(OtherGamesTest, ABannerIsFetchedOnlyFromTheWebInTimeAndTakenOnlyAsAPhoto) {
  const auto server = std::make_shared<BannerServer>();
  const auto realHttp = std::exchange(Host().http, server);
  Configure(Listing({{1, "first", "file:///home/banner.png", "https://a"}, {2, "second", "http://c/2", "https://c"}}));
  Dispatch(GamePlayEvent::BlockLobby, true);
  Drive("open OtherGamesScreen");
  const Ref<OtherGamesScreenView> screen = FindComponent<OtherGamesScreenView>();
  EXPECT_TRUE(server->asked.empty());
  Drive("tap Next");
  // An assertion that ends the test on failure, because the next lines index into the list.
  ASSERT_EQ(server->asked.size(), 1u);
  EXPECT_LE(server->asked[0].timeoutSeconds, 10);
  server->answers.at(0)();
  Frames(2);
  EXPECT_EQ(screen->Banner->sprite.NativeSize().x, 0) << "a drawing is no photo";
  EXPECT_TRUE(screen->LoadingIcon->IsActive());
  Host().http = realHttp;
}

TEST_F(OtherGamesTest, AnEmptyOrUnreadableListLeavesAWayBack) {
  // No list has been configured yet, so this covers the empty screen: it must fit, ignore a tap on
  // its frame and close without errors.
  Drive("until LobbyScreen\nwait 2\nopen OtherGamesScreen\nwait 0.5");
  ExpectPanelFits("OtherGamesScreen");
  Drive("tap Frame\ntap OtherGamesScreen/Back\nuntil LobbyScreen");
  EXPECT_TRUE(TakeErrors().empty());

  // Correctly encoded data of the wrong type: decoding gets as far as the content, logs one error,
  // and the back key still leads to the lobby.
  Configure({{"OtherGamesData", EncodeBase64(nrbf::Serialize(std::vector<std::string>{"another class"}))}});
  Drive("open OtherGamesScreen\nback\nuntil LobbyScreen");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Keep backing fields!")));
}

TEST_F(OtherGamesTest, TheButtonShowsOnlyWhenTheConfigurationAsks) {
  // The mediator is bound before any button is made, so each new view gets one.
  Root().Mediate<OtherGamesButtonView, OtherGamesButtonMediator>();
  Ref<Object> button;
  // False comes first so that the button left after the loop is the visible one, which is then
  // clicked.
  for (const bool wanted : {false, true}) {
    Configure({{"OtherGames", wanted}});
    button = Make(R"({"OtherGamesButtonView": {}})");
    Frames();
    EXPECT_EQ(button->IsActive(), wanted);
  }
  button->Get<View>()->Invoke("OnClick");
  Drive("until OtherGamesScreen");
  // Opening the screen this way destroys the button, so the reference goes empty.
  EXPECT_FALSE(button);
}

}  // namespace
}  // namespace game
