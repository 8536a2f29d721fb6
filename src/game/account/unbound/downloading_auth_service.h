#pragma once

#include "game/account/local_account/local_auth_service.h"

namespace game {

struct DownloadDataResponseVo;

/// The device's account, with a way to take the player over from a backend.
class DownloadingAuthService : public LocalAuthService {
 public:
  /// Logs in with the backend's player. When it has none, fails or is silent for 5 s, with the device's own.
  void RequestDownloadData(ServiceType type, std::string accessToken);

 private:
  Routine WaitForResponse();
  void OnDownloadData(const GenericResponseVo& answer);
  void TakeOver(const DownloadDataResponseVo& download);

  Inject<IBackendService> backendService;
  bool _downloadDataResponsed = false;
};

}  // namespace game
