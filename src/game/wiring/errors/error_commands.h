#pragma once

#include "game/core/events/events.h"
#include "game/core/prelude.h"

namespace game {

class IAdService;
class IAuthenticationService;
class IBackendService;
class IGameModel;
class ILocalizationService;
class INetConnectionService;
class IScreenModel;

/// Explains an ErrorCode in an alert, and blocks the lobby until that closes.
class ServerErrorCommand : public Command {
  void Execute() override;
  void OnConfirm(ErrorCode code);
  void Unblock() { Dispatch(GamePlayEvent::BlockLobby, false); }

  Inject<ILocalizationService> localizationService;
};

/// Hands a mail to support over to the player's mail program. With an ErrorCode, it is a report.
class SendMailCommand : public Command {
 public:
  /// Form-encoded, with every space written "%20".
  static std::string EscapeURL(std::string_view text);

 private:
  void Execute() override { SendEmail(); }
  void SendEmail();

  Inject<ILocalizationService> localizationService;
  Inject<IAuthenticationService> authenticationService;
  Inject<IScreenModel> screenModel;
  Inject<IBackendService> backendService;
};

/// Holds the game behind an alert for as long as the network is gone.
class NetConnectionChangedCommand : public Command {
  void Execute() override;
  void Block();
  void Unblock();
  void OpenAlert();
  bool IsLevelHeldOtherwise() const;

  Inject<INetConnectionService> netConnectionService;
  Inject<ILocalizationService> localizationService;
  Inject<IGameModel> gameModel;
  Inject<IAdService> adService;
};

}  // namespace game
