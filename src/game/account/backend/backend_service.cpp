/*
 * Answers backend requests on the spot, without reaching any server. The response is filled in
 * before the callback runs, and the callback runs before Request or Login returns, so callers must
 * be ready for it by then.
 */
#include "game/account/backend/backend_service.h"

#include "platform/host.h"

namespace game {

namespace {

void Answer(RequestVo& request, bool success, int code) {
  request.Response = {success, {}, code, std::nullopt};
  // The callback is optional; the response stays in the request either way.
  if (request.Callback) request.Callback(request);
}

}  // namespace

void DummyBackendService::Request(std::shared_ptr<RequestVo> request) {
  namespace Name = BackendServiceCommand;
  const std::string& name = request->Command;
  if (name == Name::DownloadData) {
    // Succeeds, but brings no data.
    Answer(*request, true, ResponseCodes::Successfull);
  } else if (name == Name::Link || name == Name::Register || name == Name::ResetUser || name == Name::Logout) {
    // The flag says no while the code says Successfull, so a caller has to look at the flag.
    Answer(*request, false, ResponseCodes::Successfull);
  } else {
    Answer(*request, false, ResponseCodes::UnkownError);
  }
}

void DummyBackendService::Login(const std::shared_ptr<RequestVo>& request) {
  Answer(*request, false, ResponseCodes::Successfull);
}

LoginRequestVo::LoginRequestVo(LoginType type, std::string externalId, std::string deviceId, std::string platform)
    : Type(type),
      ExternalId(std::move(externalId)),
      DeviceId(std::move(deviceId)),
      Version(Host().application->Facts().version),
      Platform(std::move(platform)) {}

Data LoginRequestVo::ToData() const {
  // The type travels as its number, so renumbering LoginType changes what is sent.
  return Data::Map{{"Type", static_cast<int>(Type)},
                   {"ExternalId", ExternalId},
                   {"DeviceId", DeviceId},
                   {"Version", Version},
                   {"Platform", Platform}};
}

}  // namespace game
