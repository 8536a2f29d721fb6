/*
 * Prepares the run, begins the sign-in once the network is available, and loads the start bundles.
 * Where a command has to wait, it listens for an event and holds the chain; when the right event
 * comes it stops listening, does its work and releases.
 */
#include "game/wiring/startup/launch_commands.h"

#include "game/account/sign_in/authentication.h"
#include "game/core/events/events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/startup/onboarding_tracker.h"
#include "game/model/save/save_service.h"
#include "game/services/connection/net_connection_service.h"
#include "game/services/tracking/tracking_service.h"
#include "game/wiring/startup/server_info.h"

namespace game {

constexpr int kFramesPerSecond = 30;

void CheckConnectionCommand::Execute() {
  saveService->SetTemplate(SavedPlayer());
  trackingService->Event("Init2", "Step1");
  OnboardingTracker::Step(OnboardingTracker::AppOpen);
  Engine::Current().targetFrameRate = kFramesPerSecond;
  localizationService->SetLanguageByCode(localizationService->GetDefaultLanguageCode());

  netConnectionService->Init(true);
  OnboardingTracker::CountLaunch(netConnectionService->Available());
  // With a network already there, the sign-in starts straight away and the chain is not held.
  if (netConnectionService->Available()) return Login();

  OnboardingTracker::Step(OnboardingTracker::ConnWait);
  Listen(NetConnectionEvent::StatusChanged, &CheckConnectionCommand::OnConnectionStatusChanged);
  Hold();
}

void CheckConnectionCommand::OnConnectionStatusChanged() {
  // A change that still leaves no network is ignored, and the command goes on waiting.
  if (!netConnectionService->Available()) return;
  // Listening ends before the sign-in starts, so a further status change can neither sign in again
  // nor release the chain a second time.
  UnlistenAll();
  Login();
  Release();
}

void CheckConnectionCommand::Login() {
  OnboardingTracker::Step(OnboardingTracker::ConnOk);
  AuthModule->Login(ServerInfo::Instance().UniqueIdentifier());
}

void LoadStartBundleCommand::Execute() {
  Listen(BundleEvent::Loaded, &LoadStartBundleCommand::OnBundleLoaded);
  bundleModel->LoadBundle(_name, _layer, true);
  Hold();
}

void LoadStartBundleCommand::OnBundleLoaded(const BundleLoadData& loaded) {
  if (loaded.Name != _name) return;
  UnlistenAll();
  OnLoaded();
  Release();
}

void LoadCommonBundleCommand::OnLoaded() {
  OnboardingTracker::Step(OnboardingTracker::Bundles);
  Dispatch(SystemEvent::InitGame);
}

}  // namespace game
