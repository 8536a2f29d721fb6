/*
 * Plain records for registering, logging in, linking an account and reporting an error, with
 * defaults that let one be created empty and filled field by field. Two of them can draw on the
 * host while being built: LinkRequestVo for the device's id, and ReportVo for that id and two
 * stored preferences.
 */
#pragma once

#include "game/account/backend/backend_service.h"
#include "game/core/errors/error_reporter.h"
#include "platform/host.h"

// The account records of the backend's protocol that no request carries.

namespace game {

struct RegisterResponseVo {
  int UserId = 0;
};

struct RequestResponseLogger {
  std::string Address;
  std::string Command;
  std::string Request;
  std::string Response;
};

struct LoginResponseVo {
  bool Update = false;
  bool IsDeviceAccount = false;
  std::string Token;
  int UserId = 0;
};

struct RegisterRequestVo {
  LoginType Type = LoginType::DEVICE;
  std::string ExternalId;
  std::string DeviceId;
  std::string LanguageCode;
  std::string Email;
  std::string UserName;
  std::string PhotoUrl;
};

struct LinkRequestVo {
  LoginType LinkType = LoginType::DEVICE;
  std::string AccessToken;
  std::string PhotoUrl;
  std::string Email;
  std::string UserName;
  // Evaluated each time a record is created without a DeviceId of its own, so the host's
  // application must exist by then.
  std::string DeviceId = Host().application->Facts().deviceId;
};

struct LinkResponseVo {
  int ResponseCode = 0;
  LoginType LinkType = LoginType::DEVICE;
  bool Shared = false;
};

struct ReportVo {
  // Leaves the device and user ids empty and does not touch the host, unlike the constructor
  // below.
  ReportVo() = default;
  ReportVo(ErrorCode error, ErrorSource source, std::string request, Payload response)
      : DeviceId(Host().application->Facts().deviceId),
        Error(error),
        Source(source),
        ConnectWithFacebook(Host().preferences->GetInt("ConnectWithFacebook")),
        UserId(std::to_string(Host().preferences->GetInt("UserId"))),
        ReportRequest(std::move(request)),
        ReportResponse(std::move(response)) {}

  std::string DeviceId;
  ErrorCode Error = ErrorCode::ServerDown;
  ErrorSource Source = ErrorSource::Loading;
  int ConnectWithFacebook = 0;
  std::string UserId;
  std::string ReportRequest;
  Payload ReportResponse;
};

}  // namespace game
