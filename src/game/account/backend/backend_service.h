#pragma once

#include "game/core/prelude.h"

namespace game {

enum class RequestType { POST, GET };

namespace BackendServiceCommand {
inline constexpr auto Login = "login";
inline constexpr auto Report = "report";
inline constexpr auto Logout = "logout";
inline constexpr auto Register = "register";
inline constexpr auto Link = "link";
inline constexpr auto ResetUser = "reset";
inline constexpr auto DownloadData = "downloadData";
}  // namespace BackendServiceCommand

namespace ResponseCodes {
enum : int {
  SuccessfullyLinked = 1,
  Successfull = 100,
  AlreadyLoggedIn = 101,
  NewUser = 102,
  NeedUpdate = 103,
  AccountNotFound = 104,
  ConnectedToAnotherUser = 200,
  AlreadyLoggedOut = 201,
  NotLinkedRegister = 250,
  LinkError = 300,
  UserAlreadyExist = 301,
  LevelSuccess = 404,
  LevelFailed = 405,
  ItemNotFound = 406,
  TrooperNotFound = 407,
  MaxLevelForTrooper = 408,
  DailyRewardAlreadyCollected = 409,
  HighItemUnlockLevel = 410,
  WalletNotEnough = 411,
  WalletNotFound = 412,
  UnkownError = 500,
  ConnectedFromAnotherDevice = 1000,
  SessionDestroyed = 2000,
  CongfigDoesNotExist = 3000,
  GenericParsingError = 4000,
};
}  // namespace ResponseCodes

struct GenericResponseVo {
  bool success = false;
  std::string errorMessage;
  int responseCode = 0;
  /// The answer's body, as JSON.
  std::optional<std::string> entity;

  void SetData(std::string json) { entity = std::move(json); }
  /// T's empty value when there is no body. Throws ContentError for a body that is no T.
  template <class T>
  T GetData() const {
    return entity ? engine::Data::Parse(*entity, "the answer").As<T>() : T{};
  }
};

struct RequestVo;
using ServiceCallback = std::function<void(RequestVo&)>;

/// One request and its answer.
struct RequestVo {
  std::string Command;
  ServiceCallback Callback;
  GenericResponseVo Response;
  /// The request's body, as JSON.
  std::string Data;
  /// The name of a RequestType.
  std::string Type;

  void SetData(std::string json) { Data = std::move(json); }
  template <class T>
    requires requires(const T& record) { record.ToData(); }
  void SetData(const T& record) {
    Data = record.ToData().Dump();
  }
  /// Throws ContentError for a body that is missing or no T.
  template <class T>
  T GetData() const {
    return engine::Data::Parse(Data, "the request").As<T>();
  }
  void Dispose() { Callback = nullptr; }
};

/// The face of a game server.
class IBackendService {
 public:
  virtual ~IBackendService() = default;

  /// The answer goes into the caller's request, as its Response.
  virtual void Request(std::shared_ptr<RequestVo> request) = 0;
  virtual std::string GetLastRequests() const = 0;
  virtual void CheckLastRequested() = 0;
  virtual std::string GetLastRequest() const = 0;
};

/// There is no server: every request is answered on the device, within the call, and none is remembered.
class DummyBackendService : public IBackendService {
 public:
  void Request(std::shared_ptr<RequestVo> request) override;
  std::string GetLastRequests() const override { return {}; }
  void CheckLastRequested() override {}
  std::string GetLastRequest() const override { return {}; }

  std::string GetServerUrl() const { return {}; }
  void Login(const std::shared_ptr<RequestVo>& request);
  void Logout() {}
  /// T's empty value, whatever the command: no answer has a body.
  template <class T>
  T GetData(std::string_view /*command*/) const {
    return {};
  }
};

enum class LoginType { DEVICE, GAMECENTER, FACEBOOK, GOOGLE };

struct LoginRequestVo {
  LoginRequestVo(LoginType type, std::string externalId, std::string deviceId, std::string platform);

  Data ToData() const;

  LoginType Type;
  /// The provider's access token.
  std::string ExternalId;
  std::string DeviceId;
  std::string Version;
  std::string Platform;
};

}  // namespace game
