/*
 * Checks the top bar, the shops, the settings, the profile, the help overlay and other lobby
 * screens by sending events or scripted touches, then reading the views, the watched events and
 * the stored save. SetUp boots the game before each test, and a test that adds content or wants a
 * fresh lobby boots once more. Pass() and the waits in the scripts move time on, and several
 * expectations hold only at the moment they name. A watched list keeps growing, so later checks
 * compare with a size taken just before.
 */
#include "game/core/screen/entry_text.h"
#include "game/model/achievements/achievement_service.h"
#include "game/model/config/config_model.h"
#include "game/model/items/item_model.h"
#include "game/model/session/game_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/ui/lobby/achievements/achievement_screen.h"
#include "game/ui/lobby/coin_shop/coin_shop.h"
#include "game/ui/lobby/help/info_panel.h"
#include "game/ui/lobby/level_up/level_up_screen.h"
#include "game/ui/lobby/profile/profile_screen.h"
#include "game/ui/lobby/settings/badge_panel.h"
#include "game/ui/lobby/settings/settings_panel.h"
#include "game/ui/lobby/top_bar/top_bar.h"
#include "game/ui/lobby/weapon_wheel/gun_shop_list_item.h"
#include "tests/game/model/model_test.h"
#include "tests/game/ui/panel_fit.h"

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class PlayerScreensTest : public ModelTest {
 protected:
  void SetUp() override { Boot(); }

  // Expected texts are looked up by key, so the tests do not depend on the words of one language.
  static std::string Wording(std::string_view key) { return Get<ILocalizationService>().GetText(key); }
  static bool IsReachable(std::string_view name) { return drive::Driver::Reach(name).has_value(); }

  /// The groups that are in place and take presses, once the bar has come to rest.
  std::vector<std::string> TopBarGroups() {
    // The wait outlasts the slide of the bar. A group is in place when it rests within one unit of
    // its anchor, and its button must be interactable exactly then; a group that breaks this fails
    // whichever test called. The names come in the order of the bar's own list.
    Pass(1.2);
    std::vector<std::string> names;
    for (const Ref<Widget>& group : FindComponent<TopBarView>()->objs) {
      const bool isInPlace = std::abs(group->AnchoredPosition().y) < 1;
      EXPECT_EQ(group->object->Get<Button>()->interactable, isInPlace) << group->object->name;
      if (isInPlace) names.push_back(group->object->name);
    }
    return names;
  }

  static void AddResult(int levelId, int stars, bool completed) {
    // The result goes straight into the player's list, as its last entry, which the badge test
    // relies on to change it later.
    Player().Results.push_back(std::make_shared<ResultVo>(0, stars, completed, levelId, 0, ""));
  }
};

TEST_F(PlayerScreensTest, TheTopBarShowsWhatWasLastAskedForAlsoWhileTimeStandsStill) {
  Dispatch(GamePlayEvent::SetTimescale, 0);
  // The second request arrives before the first has moved anything, and the later one wins. It
  // names Settings first, yet the groups come back in the bar's order. Hiding keeps the request,
  // so showing brings the same two groups back.
  Dispatch(GamePlayEvent::UpdatePlayerDetail, TopBarState());
  Dispatch(GamePlayEvent::UpdatePlayerDetail, TopBarState{TopBarElements::Settings, TopBarElements::Medal});
  EXPECT_THAT(TopBarGroups(), ElementsAre("Medal", "Settings"));
  Dispatch(GamePlayEvent::HidePlayerDetails);
  EXPECT_THAT(TopBarGroups(), IsEmpty());
  Dispatch(GamePlayEvent::ShowPlayerDetails);
  EXPECT_THAT(TopBarGroups(), ElementsAre("Medal", "Settings"));
  // An update without a state asks for no groups at all.
  Dispatch(GamePlayEvent::UpdatePlayerDetail);
  EXPECT_THAT(TopBarGroups(), IsEmpty());
}

TEST_F(PlayerScreensTest, TheTopBarCountsToTheLatestBalanceAndFollowsThePlayer) {
  const auto bar = FindComponent<TopBarView>();
  Pass(5);
  const std::string before = bar->SoftLabel->text;
  Dispatch(GamePlayEvent::SetTimescale, 0);
  SetCoins(9'000);
  // After one second the label has not begun to count. The next balance comes in during that
  // delay, and the label has to end on it, not on 9000.
  Pass(1);
  EXPECT_EQ(bar->SoftLabel->text, before);
  // A float cannot hold this number: its steps are 128 wide at this size, so a count kept in
  // floats would end on 2000000000.
  SetCoins(2'000'000'001);
  // Grenades are not medals, so the medal label has to stay at 0.
  Wallet().Add(CurrencyType::Grenade, 7);
  Pass(4.2);
  EXPECT_EQ(bar->SoftLabel->text, "2000000001");
  EXPECT_EQ(bar->MedalLabel->text, "0");
  EXPECT_EQ(bar->SoftLabel->object->LocalScale(), kOne);

  Get<IConfigModel>().UpdateXp(650);
  EXPECT_EQ(bar->LevelLabel->text, "2");
  EXPECT_FLOAT_EQ(bar->XpBar->Value(), Get<IConfigModel>().GetCurrentXpPercentage());

  const auto photo = std::make_shared<Texture>(Texture{.width = 1, .height = 1, .pixels = {1, 2, 3, 255}});
  // The event with a texture sets the picture on the bar and in the player model; the same event
  // without one clears both.
  Dispatch(BackendEvent::ChangeProfileImage, photo);
  EXPECT_TRUE(bar->ProfileImage->object->IsActive());
  EXPECT_EQ(Get<IPlayerModel>().Photo, photo);
  Dispatch(BackendEvent::ChangeProfileImage);
  EXPECT_FALSE(bar->ProfileImage->object->IsActive());
  EXPECT_EQ(Get<IPlayerModel>().Photo, nullptr);
}

TEST_F(PlayerScreensTest, TheCoinShopListsTheCheapestFirstAndCallsNothingFree) {
  Pass(2);
  const auto gift = Get<IPurchaseModel>().GetById("pcoin4");
  // The price is changed before the screen opens, as the list is read right after. At 0 the fourth
  // pack moves ahead of the first, and the word for free stands in place of the currency text "0".
  gift->Price = 0;
  gift->LocalizedCurrency = "0";
  Drive("open CoinShopScreen");

  const auto items = FindComponents<CoinShopListItemView>();
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item->Vo()->Id);
  EXPECT_THAT(ids, ElementsAre("pcoin4", "pcoin1", "pcoin2", "pcoin3", "pcoin5"));
  EXPECT_EQ(items[0]->Price->text, Wording("Free"));
  EXPECT_EQ(items[0]->Name->text, Wording("pcoin4"));
  EXPECT_THAT(TopBarGroups(), ElementsAre("Coin"));
}

TEST_F(PlayerScreensTest, AWeaponRowShowsItsItemAndBuysNothing) {
  AddContent("panels/Row.json", R"({"template": "UiScreen", "GunShopListItemView": {"Name": "Name", "Thumbnail": "Buy"},
    "children": [{"name": "Name", "Widget": {"Size": 200}, "Text": {}},
                 {"name": "Buy", "Widget": {"Size": 200}, "Image": {}, "Button": {"OnClick": "OnPurchaseItem"}}]})");
  // Booting again after the content is added makes the new panel available to the script.
  Boot();
  const auto& purchases = Watch(BackendEvent::BuyItem);
  Drive("open Row");
  const auto row = FindComponent<GunShopListItemView>();
  // The counter is declared before the listener whose callback refers to it, so it outlives that
  // callback. The tap must reach the row's own listener once and send no purchase to the backend.
  int requests = 0;
  Actor listener;
  listener.Listen(row, ShopItemEvent::Buy, [&] { ++requests; });
  row->SetVo(Get<IItemModel>().GetByKey("wasp"));
  Drive("tap Row/Buy");
  EXPECT_EQ(row->Name->text, "wasp");
  EXPECT_EQ(row->object->Get<GunShopListItemMediator>()->Item(), row->Vo());
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(purchases.empty());
}

TEST_F(PlayerScreensTest, TheLevelUpRevealsTheLevelThenItsRewardsThenTheButton) {
  // The old level shows until some point between 3.3 and 3.7 seconds, then the new one. At 6.1
  // seconds the button cannot be reached yet, and by 7.3 the rewards are on show. These times add
  // up over the waits, so changing one wait shifts all the checks after it.
  Player().Level = 2;
  Drive("open LevelUpScreen\n wait 3.3");
  const auto screen = FindComponent<LevelUpScreenView>();
  EXPECT_EQ(screen->LevelLabel->text, "1");
  Pass(0.4);
  EXPECT_EQ(screen->LevelLabel->text, "2");
  Pass(2.4);
  EXPECT_FALSE(IsReachable("LevelUpScreen/Confirm"));
  const std::string shown = Drive("wait 1.2\n tree");
  EXPECT_THAT(shown, HasSubstr('"' + Wording("char02") + '"'));
  EXPECT_THAT(shown, HasSubstr("\"wasp\"")) << "an item is captioned by its key";

  // Level 9 brings no rewards, so its slots stay hidden, but the button still comes and leads back
  // to the lobby.
  Player().Level = 9;
  Drive("open LevelUpScreen\n wait 7.5");
  for (const Ref<Object>& slot : FindComponent<LevelUpScreenView>()->Rewards->Children())
    EXPECT_FALSE(slot->IsActive());
  Drive("tap LevelUpScreen/Confirm\n until LobbyScreen");
  EXPECT_THAT(TopBarGroups(), ElementsAre("Profile", "Medal", "Coin", "Settings"));
}

TEST_F(PlayerScreensTest, TheSettingsSaveOnlyAChange) {
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  // Two taps bring the music back to where it was, so closing finds no difference and saves
  // nothing. One tap, as in the next script, leaves a difference and gives one save.
  Drive("open SettingsScreen\n tap Rows/Music\n tap Rows/Music\n back\n wait 0.5");
  EXPECT_THAT(saves, IsEmpty());
  Drive("open SettingsScreen\n tap Rows/Music\n back\n wait 0.5");
  EXPECT_EQ(saves.size(), 1);
  EXPECT_EQ(Stored().Settings->Music, 0);

  // Each of the others alone is a change too.
  const auto settings = [](const SettingsVo& s) { return std::tie(s.Music, s.Effects, s.Quality, s.Language); };
  for (const char* row : {"Rows/Effects", "Rows/Quality/Higher", "Rows/Language"}) {
    const std::size_t before = saves.size();
    Drive(fmt::format("open SettingsScreen\n tap {}\n back\n wait 0.5", row));
    EXPECT_EQ(saves.size(), before + 1) << row;
    // The tuples hold references and are compared by value, so the stored player is kept in a
    // variable while they are in use.
    const SavedPlayer stored = Stored();
    EXPECT_EQ(settings(*stored.Settings), settings(*Get<IPlayerModel>().Settings)) << row;
  }
}

TEST_F(PlayerScreensTest, TheSettingsOpenClearOfTheTopBarThatSlidesAway) {
  Pass(2);
  Drive("tap TopBar/Settings");
  int seen = 0;
  // Thirty steps of 0.05 seconds cover the first 1.5 seconds, in which the panel opens while the
  // bar slides away. The count below makes sure that the check really ran in more than 20 of them,
  // since a panel that never opened would pass unnoticed.
  for (int step = 0; step < 30; ++step) {
    Pass(0.05);
    if (IsOpen("SettingsScreen")) seen += ExpectClearOfTopBar("SettingsScreen", "Close");
  }
  EXPECT_GT(seen, 20);
}

TEST_F(PlayerScreensTest, ClosingTheSettingsFreesTheCameraOnlyInTheRoom) {
  const auto& freed = Watch(GamePlayEvent::ChangeCameraState);
  Drive("open SettingsScreen\n back\n wait 0.5");
  ASSERT_EQ(freed.size(), 1);
  EXPECT_EQ(freed[0].As<CameraState>(), CameraState::Moving);

  // Over another screen, closing the settings leaves the camera alone: the count stays at the one
  // event from the room.
  Drive("open AchievementScreen\n open SettingsScreen\n back\n wait 0.5");
  EXPECT_TRUE(IsOpen("AchievementScreen"));
  EXPECT_EQ(freed.size(), 1);

  // Behind the squad and the trooper screens the camera stays where they need it.
  Boot();
  const auto& states = Watch(GamePlayEvent::ChangeCameraState);
  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1\n tap LevelScreen/Select\n until TeamScreen\n wait 1");
  for (const std::string screen : {"TeamScreen", "TrooperScreen"}) {
    SCOPED_TRACE(screen);
    if (screen == "TrooperScreen") Drive("tap TeamScreen/Troopers\n until TrooperScreen\n wait 1");
    // The way to the screen sends camera events of its own, so the count is taken after arrival
    // and only the settings can add to it.
    const std::size_t before = states.size();
    Drive("tap TopBar/Settings\n until SettingsScreen\n tap SettingsScreen/Close\n wait 1");
    EXPECT_THAT(drive::Driver::PanelNames(), ElementsAre(screen));
    EXPECT_EQ(states.size(), before);
  }
}

TEST_F(PlayerScreensTest, TheSettingsOfferTheBadgeAfterLevel32AndNoQualityInALevel) {
  // Each call opens the settings anew, so that the button is read after the latest change to the
  // results.
  const auto isOffered = [&] {
    Drive("open SettingsScreen");
    return FindComponent<SettingsPanelView>()->BadgeButton->Get<Button>()->interactable;
  };
  // Level 31 does not count however many stars it has, and level 32 does not count until it is
  // completed.
  AddResult(31, 3, true);
  AddResult(32, 0, false);
  EXPECT_FALSE(isOffered());
  EXPECT_TRUE(IsReachable("Quality/Higher"));

  // Completing level 32 is enough even with 0 stars. The running level takes away the quality row
  // but not the badge.
  Player().Results.back()->IsLevelCompleted = true;
  Get<IGameModel>().LevelRunning = true;
  EXPECT_TRUE(isOffered());
  EXPECT_FALSE(IsReachable("Quality/Higher"));
}

TEST_F(PlayerScreensTest, TheBadgeTakesOnlyAnIdInRange) {
  Drive("open BadgePanel\n wait 1");
  const auto panel = FindComponent<BadgePanelView>();
  EXPECT_FALSE(panel->SaveButton->interactable);

  // The range is 100324358 to 130000000 with both ends included, so the numbers one below and one
  // above are refused. Spaces around the number and a plus sign are accepted; a trailing letter, a
  // minus sign, a blank entry and a number of twenty digits, too long for 64 bits, are not.
  const std::pair<const char*, bool> kCases[] = {
      {"100324357", false},  {"100324358", true},   {" +130000000 ", true},          {"130000001", false},
      {"100324358x", false}, {"-100324358", false}, {"99999999999999999999", false}, {" ", false}};
  for (const auto& [text, isValid] : kCases) {
    SCOPED_TRACE(text);
    panel->AvatarIdInput->SetValue(text);
    // Typing clears the message that a refused case before this one has left.
    EXPECT_EQ(panel->StatusLabel->text, "");
    Drive("tap Save\n wait 0.2");
    EXPECT_EQ(panel->StatusLabel->text, isValid ? "" : StatusLine(Wording("BadgeInvalid"), false));
    ASSERT_EQ(IsOpen("ConfirmPanel"), isValid);
    // The dialog has to go before the next case can type and save.
    if (isValid) Drive("tap ConfirmPanel/Cancel\n wait 0.2");
  }
}

TEST_F(PlayerScreensTest, TheBadgeCanBeTriedAgainAfterARefusalAndStaysSavedThoughThePanelClosedEarly) {
  // The id is in range, but level 32 is not completed yet, so the refusal comes only after the
  // confirmation. The panel stays open, and the same id can be sent again once the result is
  // there.
  Drive("open BadgePanel\n tap AvatarId\n type 123456789\n tap Save\n tap ConfirmPanel/Confirm\n wait 2");
  EXPECT_EQ(FindComponent<BadgePanelView>()->StatusLabel->PlainText(), Wording("BadgeLocked"));

  AddResult(32, 1, true);
  Drive("tap Save\n tap ConfirmPanel/Confirm");
  ASSERT_TRUE(PassUntil([] { return !IsOpen("ConfirmPanel"); }));
  // The panel is destroyed while the request may still be under way, so the answer has to be
  // handled without it. The reopened panel then shows the saved id and offers no second save.
  FindComponent<BadgePanelView>()->object->Destroy();
  Pass(2);
  EXPECT_THAT(Drive("open BadgePanel\n wait 2\n tree"), HasSubstr(Wording("BadgeSavedInfo") + " 123456789"));
  EXPECT_FALSE(IsReachable("Save"));
}

TEST_F(PlayerScreensTest, ANameIsTrimmedAndCutBetweenCharacters) {
  Drive("open ProfileScreen");
  const auto screen = FindComponent<ProfileScreenView>();
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  // The no-break space counts as blank too, so nothing is left of this name: the placeholder shows
  // and nothing is saved.
  screen->Dispatch(ProfileScreenEvent::CheckUserName, " \u00a0 ");
  EXPECT_EQ(screen->UserName->text, Wording("NoName"));
  EXPECT_THAT(saves, IsEmpty());

  const auto a = [](int count) { return std::string(count, 'a'); };
  // A character as the reader sees it is kept whole or left out: a family and a flag (joined, in UTF-16 8 and 4
  // code units), a thumb with its skin tone, a heart drawn as an emoji, a letter with its accent, a Korean syllable
  // of three jamo, and the flag of England, a black flag with five tags and their end.
  const std::string family = "👨\u200d👩\u200d👧", flag = "🇹🇷",
                    england = "🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F";
  // The limit is 24 UTF-16 code units. After 22 letters a two-unit emoji still fits, but after 23
  // it would end at 25 and is dropped whole. A family of 8 fits after 16 letters and not after 18;
  // the flag of England takes 14, so it fits after 10 and not after 12. The order matters for the
  // empty entry: it keeps the name of the case before it, "<s>Kim", which also shows that markup
  // in a name is displayed as typed.
  const std::pair<std::string, std::string> kCases[] = {
      {"  Çağrı 7\u3000", "Çağrı 7"}, {a(22) + "çşğü", a(22) + "çş"},
      {a(22) + "😀b", a(22) + "😀"},  {a(22) + "b😀", a(22) + "b"},
      {"<s>Kim", "<s>Kim"},           {"", "<s>Kim"},
      {a(18) + family, a(18)},        {a(16) + family + "b", a(16) + family},
      {a(22) + flag, a(22)},          {a(20) + flag + flag, a(20) + flag},
      {a(21) + "👍🏽", a(21)},        {a(23) + "\u2764\ufe0f", a(23)},
      {a(23) + "e\u0301", a(23)},     {a(23) + "\u1112\u1161\u11ab", a(23)},
      {a(12) + england, a(12)},       {a(10) + england, a(10) + england}};
  for (const auto& [typed, kept] : kCases) {
    screen->Dispatch(ProfileScreenEvent::CheckUserName, typed);
    EXPECT_EQ(Stored().Player->Name, kept);
    EXPECT_EQ(screen->UserName->PlainText(), kept);
  }
}

TEST_F(PlayerScreensTest, SigningInFromTheProfileEndsWithoutTheLoaderWhicheverWayItGoes) {
  // Closing the sign-in without an account must end the loader as well, or the button under it
  // could not be reached. The second round goes through and has to bring a name.
  Drive("open ProfileScreen\n tap SignIn\n tap TestSignIn/Close\n wait 3");
  EXPECT_TRUE(IsReachable("ProfileScreen/Edit"));
  Drive("tap ProfileScreen/SignIn\n tap TestSignIn/SignIn\n wait 3");
  ASSERT_TRUE(IsReachable("ProfileScreen/Edit"));
  EXPECT_NE(Player().Name, "");
  EXPECT_EQ(FindComponent<ProfileScreenView>()->UserName->text, Player().Name);
}

}  // namespace

namespace {

class HelpOverlayTest : public PlayerScreensTest {
 protected:
  // Builds the overlay from the given steps and opens it over the lobby. Its close callback counts
  // in the fixture, so a test can tell that closing was reported exactly once.
  void Open(std::vector<InfoObjects> steps, bool notCancellable, bool isTrooperScreen = false) {
    auto overlay = std::make_shared<InfoPanelVo>();
    overlay->InfoObjects = std::move(steps);
    overlay->NotCancellable = notCancellable;
    overlay->isTrooperScreen = isTrooperScreen;
    overlay->OnClose = [this] { ++closed; };
    OpenPanel(overlay);
    Pass(0.2);
  }
  static Ref<Widget> Spot(std::string_view name) { return Shown(name)->Get<Widget>(); }
  static Ref<Object> Shown(std::string_view name) { return drive::Driver::Named(name).at(0); }
  static bool IsShown(std::string_view name) { return !drive::Driver::Named(name).empty(); }

  int closed = 0;
};

TEST_F(HelpOverlayTest, OneStepLeavesOnlyCloseAndItsSpotIsCentredSizedAndShifted) {
  // Without a target the spot is anchored to the middle of the screen, and the shift alone gives
  // its position. A single step is also the last one, so there is no Next.
  Open({{.SpotSize = {300, 200}, .ShiftSpot = {40, -20}, .Description = "HelpNext"}}, false);
  EXPECT_FALSE(IsShown("InfoPanel/Next"));
  for (const char* name : {"InfoPanel/Masker", "InfoPanel/Circle"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Spot(name)->AnchorMin(), Vec2(0.5f));
    EXPECT_EQ(Spot(name)->AnchorMax(), Vec2(0.5f));
    EXPECT_EQ(Spot(name)->AnchoredPosition(), Vec2(40, -20));
    EXPECT_EQ(Spot(name)->Size(), Vec2(300, 200));
  }
  Drive("back");
  EXPECT_FALSE(IsOpen("InfoPanel")) << "a cancellable overlay goes with the back key";
  EXPECT_EQ(closed, 1);
}

TEST_F(HelpOverlayTest, ASpotTakesItsTargetsPlaceAndAPictureStaysForTheStepsWithout) {
  const Ref<Object> target = Shown("LobbyScreen/Map");
  const Sprite picture = Sprite::Load("help");
  Open({{.SpotTarget = target, .SpotSize = {220, 220}, .ShiftSpot = {0, 10}, .ImageData = picture},
        {.Description = "HelpClose"}},
       true);
  const Ref<Widget> frame = Shown("InfoPanel/Spot")->Get<Widget>();
  // The frame takes over the anchors, position and size of the target's parent. Inside it the
  // masker can then use the target's own anchors and position as they are, with only the shift of
  // (0, 10) added.
  const Ref<Widget> targetFrame = target->Parent()->Get<Widget>();
  EXPECT_EQ(frame->AnchorMin(), targetFrame->AnchorMin());
  EXPECT_EQ(frame->AnchoredPosition(), targetFrame->AnchoredPosition());
  EXPECT_EQ(frame->SizeDelta(), targetFrame->SizeDelta());
  EXPECT_EQ(Spot("InfoPanel/Masker")->AnchorMax(), target->Get<Widget>()->AnchorMax());
  EXPECT_EQ(Spot("InfoPanel/Masker")->AnchoredPosition(), target->Get<Widget>()->AnchoredPosition() + Vec2(0, 10));

  // The second step brings no picture of its own, so the one from the first step stays. It is the
  // last step, so Next goes.
  Drive("tap InfoPanel/Next");
  EXPECT_FALSE(IsShown("InfoPanel/Next"));
  EXPECT_TRUE(IsShown("InfoPanel/Picture"));
  EXPECT_EQ(Shown("InfoPanel/Picture")->Get<Image>()->sprite, picture);
  Drive("back\nwait 0.5");
  EXPECT_TRUE(IsOpen("InfoPanel")) << "only its button closes an overlay that cannot be cancelled";
  Drive("tap InfoPanel/Close");
  EXPECT_FALSE(IsOpen("InfoPanel"));
  EXPECT_EQ(closed, 1);
}

TEST_F(HelpOverlayTest, OverTheTrooperScreenTheOverlayIsScaledAndSetBack) {
  Open({{.Description = "HelpNext"}}, true, true);
  const Ref<Object> overlay = Shown("InfoPanel");
  EXPECT_EQ(overlay->LocalScale(), Vec3(0.6169287f));
  EXPECT_EQ(overlay->LocalPosition().z, -500);
}

}  // namespace

namespace {

TEST_F(PlayerScreensTest, EveryAchievementOfThePlayerHasItsRowInItsOrder) {
  // Also one that this version has no words for, in place of the last.
  Get<IAchievementService>().Reset();
  OrderedMap<std::string, AchievementState> achievements;
  const auto& stored = Player().Achievements.value();
  // Copies all entries but the last, in their order. It looks one entry ahead, so the player must
  // hold at least one achievement.
  for (auto entry = stored.begin(); std::next(entry) != stored.end(); ++entry)
    achievements[entry->first] = entry->second;
  achievements["Unheard"] = AchievementState::Completed;
  // Assigned only now, because the loop above reads from the map that this replaces.
  Player().Achievements = achievements;
  Drive("open AchievementScreen\n wait 0.5");
  std::vector<std::string> shown;
  for (const Ref<Object>& row : FindComponent<AchievementScreenView>()->Content->Children()) {
    // Inactive rows do not count as shown.
    if (row->IsActive()) shown.push_back(row->Get<AchievementListItemView>()->Key);
  }
  std::vector<std::string> held;
  for (const auto& [id, state] : Player().Achievements.value()) held.push_back(id);
  // Two empty lists would be equal as well.
  EXPECT_FALSE(held.empty());
  EXPECT_EQ(shown, held);
}

}  // namespace
