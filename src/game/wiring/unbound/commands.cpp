/*
 * Covers the way from launch to the lobby: checking the user, loading the catalogues, loading the
 * save and setting up the player. The commands meet through events and the shared player model.
 * Its IsNewUser flag, which CheckUserCommand can set, is kept by LoadUserDataCommand when the save
 * replaces the player, and decides in InitUserDataCommand between granting everything and loading
 * the wallet.
 */
#include "game/wiring/unbound/commands.h"

#include "game/core/loading/scene_model.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/startup/onboarding_tracker.h"
#include "game/model/config/config_model.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/save/save_service.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/ads/ad_adapters.h"
#include "game/wiring/unbound/records.h"
#include "platform/host.h"

namespace game {

namespace {

// Kept per run and outside the command, so the count does not depend on one command object being
// used again.
struct InitUserDataExecutions {
  int count = 0;
};

}  // namespace

void InitUserDataCommand::Execute() {
  constexpr int kIdleExecutions = 2;
  constexpr float kLobbyDelay = 1;
  // Counts 1 and 2 return here; 3 and above go on.
  if (++PerRun<InitUserDataExecutions>().count <= kIdleExecutions) return;

  OnboardingTracker::Step(OnboardingTracker::UserData);
  inventoryModel->Load();
  configModel->Load();
  if (playerModel->IsNewUser) {
    GrantEverything();
  } else {
    walletModel->Load();
  }
  teamModel->Load();
  resultModel->Load();
  RefreshStars();
  missionModel->SetCurrentLevelById(resultModel->GetCurrentLevelId());
  StartAds();
  After(kLobbyDelay, [this] { sceneModel->LoadScene(kLobbyScene, SceneLayer::Background); });
}

void InitUserDataCommand::GrantEverything() {
  walletModel->Add(CurrencyType::Bullet, 2000);
  walletModel->Add(CurrencyType::Coin, 100'000);
  walletModel->Add(CurrencyType::Grenade, 1);
  walletModel->Add(CurrencyType::Medal, 200);
  using namespace CharTag;
  for (const char* key : {Anvil, Brick, Comet, Dusk, Echo, Flint, Grit, Hawk})
    teamModel->Add(trooperModel->GetByKey(key));
  // Mission ids run from 1 up to and including MissionCount. They must have no gaps, since each id
  // is looked up and its levels are read directly.
  for (int id = 1; id <= missionModel->MissionCount(); ++id) {
    for (const auto& level : missionModel->GetById(id)->Levels) resultModel->Add(level, 0);
  }
  Dispatch(BaseGameEvent::SaveGame);
}

// Works out the stars again from the stored scores and raises them where the result is higher,
// never lowering any. A result with 2 stars whose score now earns 3 gets 3; one whose score now
// earns 1 keeps its 2. However many are raised, the game is saved once.
void InitUserDataCommand::RefreshStars() {
  bool raised = false;
  for (const auto& result : playerModel->Player->Results) {
    // Passes over results without a score and those whose level the missions do not know.
    if (result->Score <= 0 || !missionModel->GetLevelById(result->LevelId)) continue;
    const int stars = missionModel->calculateStarFromScore(result->LevelId, result->Score);
    if (stars <= result->Star) continue;
    result->Star = stars;
    raised = true;
  }
  if (raised) Dispatch(BaseGameEvent::SaveGame);
}

void InitUserDataCommand::StartAds() {
  const auto rewarded = std::make_shared<VendraRewarded>();
  rewarded->RewardAmount = 1;
  rewarded->Duration = 1;
  rewarded->ZoneId = "rewardedVideo";
  rewarded->GameId = Host().settings.ads.gameId;
  std::vector<AdEntry> zones{{rewarded, AdZone::Rewarded}};

  // RemoveAds leaves out just the interstitial; the rewarded ad is set up either way.
  if (!playerModel->Settings->RemoveAds) {
    const auto interstitial = std::make_shared<AdMobInterstitial>();
    interstitial->Duration = 2;
    interstitial->ZoneId = Host().settings.ads.interstitialUnitId;
    zones.push_back({interstitial, AdZone::Intersititial});
  }
  adService->Init(std::move(zones));
}

void LoadUserDataCommand::Execute() {
  // A separate model supplies the defaults, so the injected player is not touched while the
  // template is made.
  PlayerModel fresh;
  fresh.Reset();
  saveService->SetTemplate(fresh);

  // Listening and holding come before LoadData, so an answer given during that call already finds
  // both in place.
  Listen(SaveEvent::DataReady, &LoadUserDataCommand::OnDataReady);
  Hold();
  saveService->LoadData();
}

void LoadUserDataCommand::OnDataReady() {
  UnlistenAll();
  SavedPlayer stored = saveService->GetData();
  // The flag belongs to this run and not to the save; without this line the assignment below would
  // overwrite it.
  stored.IsNewUser = playerModel->IsNewUser;
  // Assigns through the base class, so just the saved part is replaced and the model stays the
  // same object for everyone who holds it.
  static_cast<SavedPlayer&>(*playerModel) = stored;
  Dispatch(SystemEvent::InitGame);
  Release();
}

void LoadGameDataCommand::Execute() {
  missionModel->Load();
  trooperModel->Load();
  playerModel->Reset();
  itemModel->Load();
  Dispatch(SystemEvent::InitGame);
}

void CheckUserCommand::Execute() {
  Host().preferences->DeleteAll();
  // The save is kept under the application's identifier.
  if (!Host().preferences->HasKey(Host().application->Facts().identifier)) playerModel->IsNewUser = true;
  Dispatch(SystemEvent::UserChecked);
}

void OpenTrooperPanelCommand::Execute() { OpenPanel(std::make_shared<TrooperPanelVo>()); }

void RateUsRequestCommand::Execute() {
  const auto request = std::make_shared<ConfirmPanelVo>();
  request->Name = BaseGameElement::RateUsPanel;
  OpenPanel(request);
}

}  // namespace game
