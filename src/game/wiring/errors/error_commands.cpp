#include "game/wiring/errors/error_commands.h"

#include "engine/ioc/context.h"
#include "game/account/sign_in/authentication.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/screen/screen_manager.h"
#include "game/model/session/game_model.h"
#include "game/services/ads/ad_service.h"
#include "game/services/connection/net_connection_service.h"
#include "platform/host.h"
#include "platform/url.h"

namespace game {

namespace {

/// What the loss of the network leaves for its return to know.
struct Outage {
  bool stoppedTime = false;
};

/// The mail waits in vain when no mail program takes it: said on screen, with where to write instead.
void TellMailWasNotOpened(const std::string& text) {
  if (!Context::Root()) return;
  const auto alert = std::make_shared<ConfirmPanelVo>();
  alert->Name = "AlertPanel";
  alert->Description = text;
  OpenPanel(alert);
}

/// Time stands still behind these, and they restart it themselves.
constexpr std::array kPanelsThatHoldTime{GameElement::PauseScreen,    "MapScreen", "AmmunitionShopScreen",
                                         GameElement::CoinShopScreen, "InfoPanel", GameElement::SuccessScreen,
                                         GameElement::FailScreen};

}  // namespace

void ServerErrorCommand::Execute() {
  const auto code = event.As<ErrorCode>();
  Log::Error("ServerErrorCommand: {}", EnumName(code));
  Dispatch(GamePlayEvent::BlockLobby, true);

  const auto alert = std::make_shared<ConfirmPanelVo>();
  alert->Name = "AlertPanel";
  alert->Description = localizationService->GetText(EnumName(code));
  alert->OnConfirm = Callback([this, code] { OnConfirm(code); });
  alert->OnCancel = Callback([this] { Unblock(); });
  OpenPanel(alert);
}

void ServerErrorCommand::OnConfirm(ErrorCode code) {
  Unblock();
  if (code != ErrorCode::ServerDown) return;
  Dispatch(SystemEvent::SendMail, code);
  Engine::Current().RequestQuit();
}

std::string SendMailCommand::EscapeURL(std::string_view text) { return platform::PercentEncode(text); }

void SendMailCommand::SendEmail() {
  const platform::ApplicationFacts& facts = Host().application->Facts();
  std::string subject;
  std::string body = localizationService->GetText("SendMailBody", facts.deviceId, authenticationService->UserId());
  if (const auto code = event.TryAs<ErrorCode>()) {
    subject = localizationService->GetText("SendMailSubject");
    body += fmt::format(" v{} code:{} history:{} LastRequest: {}", facts.version, EnumName(*code),
                        screenModel->GetHistoryData(), backendService->GetLastRequest());
  }
  const std::string& address = Host().settings.supportMail;
  std::string notOpened = localizationService->GetText("SendMailNotOpened");
  if (!address.empty()) notOpened += " " + localizationService->GetText("SendMailWriteTo", address);
  Host().application->OpenUrl(fmt::format("mailto:{}?subject={}&body={}", address, EscapeURL(subject), EscapeURL(body)),
                              [notOpened = std::move(notOpened)] { TellMailWasNotOpened(notOpened); });
}

void NetConnectionChangedCommand::Execute() {
  if (netConnectionService->Status() == NetConnectionStatus::Reachable) Unblock();
  if (netConnectionService->Status() == NetConnectionStatus::NotReachable) Block();
}

void NetConnectionChangedCommand::Block() {
  Dispatch(GamePlayEvent::BlockLobby, true);
  if (gameModel->LevelRunning) {
    PerRun<Outage>().stoppedTime = Time::Scale() > 0;
    Dispatch(GamePlayEvent::SetTimescale, 0);
    Dispatch(TrooperEvent::Stop);
  }
  OpenAlert();
}

void NetConnectionChangedCommand::Unblock() {
  Dispatch(ScreenEvent::ClosePanel, "AlertPanel");
  Dispatch(GamePlayEvent::BlockLobby, false);
  const bool stoppedTime = std::exchange(PerRun<Outage>().stoppedTime, false);
  // Also when the level has been left since, or the lobby would stand still for good.
  if (stoppedTime && !IsLevelHeldOtherwise()) Dispatch(GamePlayEvent::SetTimescale, 1);
}

/// Its button probes again. The answer comes later, so the alert is back until a probe succeeds.
void NetConnectionChangedCommand::OpenAlert() {
  const auto alert = std::make_shared<ConfirmPanelVo>();
  alert->Name = "AlertPanel";
  alert->Description = localizationService->GetText(EnumName(ErrorCode::NoConnection));
  alert->NotCancellable = true;
  // The dialog holds its record while it runs the button's callback.
  alert->OnConfirm = Callback([this, record = std::weak_ptr(alert)] {
    netConnectionService->Check();
    if (!netConnectionService->Available()) OpenPanel(record.lock());
  });
  OpenPanel(alert);
}

bool NetConnectionChangedCommand::IsLevelHeldOtherwise() const {
  const bool isPaused = gameModel->LevelRunning && gameModel->IsPaused;
  return isPaused || gameModel->AdActive || adService->IsShowing() ||
         std::any_of(kPanelsThatHoldTime.begin(), kPanelsThatHoldTime.end(), IsPanelOpen);
}

}  // namespace game
