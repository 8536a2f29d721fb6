// The step "open": a panel, with the record that the game would open it with.

#include <map>

#include "drive/driver.h"
#include "drive/level_steps.h"
#include "engine/ioc/context.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/screen/level_popup_records.h"
#include "game/core/screen/screen_manager.h"
#include "game/devtools/debug_screen.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/save/base64.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/model/view/view_model.h"
#include "game/services/unbound/config_service.h"
#include "game/ui/lobby/camera/lobby_camera.h"
#include "game/ui/lobby/punch/reward_screen.h"
#include "game/ui/lobby/settings/badge_panel.h"
#include "game/ui/lobby/weapon_wheel/gun_shop.h"
#include "game/wiring/unbound/promotion_screens.h"

namespace drive {
namespace {

using namespace game;

std::string Wording(std::string_view key) { return Inject<ILocalizationService>()->GetText(key); }

/// For a screen that no context mediates.
template <class V, class M>
void OpenUnbound(std::string name) {
  // The view must be paired with its mediator before the screen opens, or it would appear with
  // nothing behind it.
  Context::Root()->Mediate<V, M>();
  OpenScreen(std::move(name));
}

void OpenOtherGames(std::string name) {
  // A service that is already bound is kept, with its data, so this happens at most once in a run.
  if (!Context::Root()->IsBound<IConfigService>()) {
    Context::Root()->Bind<DummyConfigService, IConfigService>();
    // The default is an empty list in serialized, Base64 form, so the screen has a record to read
    // but no games to show.
    Inject<IConfigService>()->SetDefaults(
        {{"OtherGamesData", EncodeBase64(nrbf::Serialize(std::vector<OtherGameData>()))}});
  }
  OpenUnbound<OtherGamesScreenView, OtherGamesScreenMediator>(std::move(name));
}

/// For the current level, or else the first. The camera opens the screen when it reaches the table.
void OpenTeam(std::string) {
  Inject<IViewModel>()->LobbyCamera->SetsBeforeGoToMap();
  const Inject<IMissionModel> missions;
  // The level must be chosen before the event goes out, since the screen is opened for the current
  // one.
  if (!missions->CurrentLevel) missions->SetCurrentLevelById(1);
  // Nothing is open yet when this returns. The wait in Open covers the camera's way to the table.
  Context::Root()->Dispatch(GamePlayEvent::GoSelectTeamScreen);
}

/// On the selected trooper, or else the first.
void OpenTrooper(std::string) {
  const Inject<ITeamModel> team;
  // On an empty team at() throws instead of reading past the end, and the step fails with that
  // error.
  if (!team->Selected) team->Selected = team->List().at(0);
  OpenScreen(GameElement::TrooperScreen);
}

// The shop belongs to a trooper, so the trooper's screen is opened first, which also makes sure
// that one is selected. The name is passed on only to fit the signature.
void OpenGunShop(std::string name) {
  OpenTrooper(std::move(name));
  OpenPanel(std::make_shared<GunShopPanelVo>());
}

// The settings come first, so that the badge panel lies over them as it does in play.
void OpenBadge(std::string) {
  Inject<IViewModel>()->OpenSettingsPanel();
  OpenPanel(std::make_shared<BadgePanelVo>());
}

// AlertPanel and ConfirmPanel share this record, and the name in it tells which of them is meant.
void OpenDialog(std::string name, std::string description) {
  const auto dialog = std::make_shared<ConfirmPanelVo>();
  dialog->Name = std::move(name);
  dialog->Description = std::move(description);
  dialog->NotCancellable = true;
  OpenPanel(dialog);
}

/// A panel that is not listed opens as a full screen.
const std::map<std::string, void (*)(std::string name)> kOpeners = {
    {"AlertPanel", [](std::string name) { OpenDialog(std::move(name), Wording("NoConnection")); }},
    {"BadgePanel", OpenBadge},
    {"ConfirmPanel", [](std::string name) { OpenDialog(std::move(name), Wording("AreYouSure")); }},
    {"CoinShopScreen", OpenPopup},
    {"CreditsScreen", OpenUnbound<CreditsScreenView, CreditsScreenMediator>},
    {"GunShopPanel", OpenGunShop},
    {"DebugScreen", OpenPopup},
    {"DebugStarPanel", [](std::string) { OpenPanel(std::make_shared<DebugStarPanelVo>()); }},
    {"ProfileScreen", OpenPopup},
    {"BoxingScreen", [](std::string) { Context::Root()->Dispatch(GamePlayEvent::GoBoxingScreen); }},
    {"LevelScreen", [](std::string) { Inject<IViewModel>()->LobbyCamera->SetsBeforeGoToMap(); }},
    {"RewardScreen", [](std::string) { OpenPanel(std::make_shared<RewardPanelVo>("pcoin3")); }},
    {"RateUsPanel", OpenPopup},
    {"SettingsScreen", OpenPopup},
    {"TeamScreen", OpenTeam},
    {"TrooperScreen", OpenTrooper},
    {"OtherGamesScreen", OpenOtherGames},
};

/// These open in a level, by the event that opens them in play.
const std::map<std::string, void (*)()> kLevelOpeners = {
    {"AmmunitionShopScreen", [] { Context::Root()->Dispatch(GamePlayEvent::Ammunition); }},
    {"CountDownScreen", [] { OpenPanel(std::make_shared<CountDownPanelVo>()); }},
    {"FailScreen", [] { Context::Root()->Dispatch(GamePlayEvent::Failed); }},
    {"HudScreen", [] { OpenScreen(GameElement::HudScreen); }},
    {"InfoPanel", [] { Context::Root()->Dispatch(GamePlayEvent::ShowTutorial); }},
    {"MapScreen", [] { Context::Root()->Dispatch(GamePlayEvent::Map); }},
    {"PauseScreen", [] { Context::Root()->Dispatch(GamePlayEvent::Pause); }},
    {"SuccessScreen", [] { Context::Root()->Dispatch(GamePlayEvent::LevelCompleted); }},
};

/// Lands in the first level, without its tutorial, unless a level is being played.
void EnterLevel(Driver& driver) {
  constexpr double kLandingSeconds = 2.5;
  // An open HUD means that a level is being played, and it is used as it stands, whichever level
  // it is.
  if (IsPanelOpen(GameElement::HudScreen)) return;
  // Has to be set before the level starts, while the start can still take it into account.
  Inject<IPlayerModel>()->Player->TutorialCompleted = true;
  // The squad is left to StartLevel. No level comes before the first, so there are no earnings to
  // spend on it.
  StartLevel(driver, 1, {});
  // The result is not looked at: after 2.5 seconds the step goes on whether or not the level is
  // running.
  driver.PassUntil([] { return Inject<IGameModel>()->LevelRunning; }, kLandingSeconds);
  Context::Root()->Dispatch(GamePlayEvent::Skip);
  // Gives the skip time to take effect before the panel is opened.
  driver.Pass(kLandingSeconds);
}

/// Until then the start-up would put its own screens over the panel.
void FinishStarting(Driver& driver) {
  constexpr double kStartSeconds = 30;
  // More than one scene means that the start-up is already over, so later steps in a script do not
  // wait again.
  if (LoadedScenes().size() > 1) return;
  if (!driver.PassUntil([] { return !IsPanelOpen(BaseGameElement::LoadingScreen); }, kStartSeconds)) {
    throw StepError("the game did not finish starting");
  }
}

// Brings the game to a place where the panel can open, notes what is open, calls the opener and
// waits for something new. The openers return at once and some only set events or the camera
// going, so the wait alone tells whether it worked.
void Open(Driver& driver, const Arguments& arguments) {
  constexpr double kOpenSeconds = 10;
  const std::string& name = arguments[0];
  // A misspelt name fails here at once and not after the ten seconds of waiting.
  if (!Content::Has("panels", name)) throw StepError("there is no such panel");
  FinishStarting(driver);
  const auto inLevel = kLevelOpeners.find(name);
  if (inLevel != kLevelOpeners.end()) EnterLevel(driver);

  // Taken after the level has been entered but before the opener runs, so that panels which came
  // with the level do not count as the result.
  const std::vector<Ref<Object>> before = OpenPanels();
  // Panels are compared as objects and not by name: one that was open before does not count, but a
  // second one of the same name does. The object's name may be longer than the panel's, hence
  // starts_with.
  const auto hasAppeared = [&] {
    const std::vector<Ref<Object>> now = OpenPanels();
    return std::any_of(now.begin(), now.end(), [&](const Ref<Object>& panel) {
      return panel->name.starts_with(name) && std::find(before.begin(), before.end(), panel) == before.end();
    });
  };
  if (inLevel != kLevelOpeners.end()) {
    inLevel->second();
  } else {
    const auto opener = kOpeners.find(name);
    (opener == kOpeners.end() ? OpenScreen : opener->second)(name);
  }
  if (!driver.PassUntil(hasAppeared, kOpenSeconds)) throw StepError("it did not open");
}

const Step kOpen("open PANEL", "opens a panel with the record the game would use", Open);

const Step kLanguage("language en|tr|ar", "shows texts in that language, as the player's setting would",
                     [](Driver& driver, const Arguments& words) {
                       // Called only for its check, which throws on any other word; the index is
                       // not needed.
                       words.Choice(0, {"en", "tr", "ar"});
                       FinishStarting(driver);
                       // The setting and the service are changed together, so that the stored
                       // choice and the texts on screen agree.
                       Inject<IPlayerModel>()->Settings->Language = words[0];
                       Inject<ILocalizationService>()->SetLanguageByCode(words[0]);
                     });

}  // namespace
}  // namespace drive
