#pragma once

#include <string>

#include "engine/ioc/event.h"
#include "game/core/events/events.h"

namespace game {

/// Where an error arose.
enum class ErrorSource {
  Loading,
  FinishLevel,
  GiveItem,
  DailyReward,
  CollectGrenade,
  Settings,
  BuyItem,
  BuyGrenade,
  LinkFacebook,
  PurchaseBullet,
  Purchase,
  Reset,
  StartLevel,
  ThrowGrenade,
  UpgradeTrooper,
  Init,
  Register,
  Login,
  Authentication,
};

/// The payload of SystemEvent::ReportError.
struct ErrorReporter {
  ErrorCode Error = ErrorCode::ServerDown;
  ErrorSource Source = ErrorSource::Loading;
  /// The request that failed; empty when there was none.
  std::string ReportRequest;
  /// The answer, or the message of what was thrown.
  engine::Payload ReportResponse;
};

}  // namespace game
