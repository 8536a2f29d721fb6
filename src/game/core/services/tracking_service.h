/*
 * An abstract interface through which the game reports money earned and spent, screens, errors,
 * positions and free-form events. Every call is pure virtual, so a concrete class must supply them
 * all, including the four forms of Event, which differ in how much detail the caller gives.
 */
#pragma once

#include <string>

#include "game/core/prelude.h"

namespace game {

/// Analytics. Nothing is read back, and no call reports a result.
class ITrackingService {
 public:
  virtual ~ITrackingService() = default;

  virtual void Earn(const std::string& source, const std::string& currency, float price) = 0;
  virtual void Purchase(const std::string& item, const std::string& currency, float price) = 0;
  /// A purchase with real money.
  virtual void Transaction(const std::string& product, const std::string& currency, float price,
                           const std::string& receipt, const std::string& signature) = 0;
  virtual void Screen(const std::string& name) = 0;
  virtual void Event(const std::string& category, const std::string& action, const std::string& label,
                     const std::string& value) = 0;
  // A fractional number passed as the value also lands here and loses its fraction: 2.7 arrives as
  // 2.
  virtual void Event(const std::string& category, const std::string& action, const std::string& label, int value) = 0;
  virtual void Event(const std::string& category, const std::string& action, const std::string& label) = 0;
  virtual void Event(const std::string& category, const std::string& action) = 0;
  virtual void Error(const std::string& name) = 0;
  virtual void Heatmap(const std::string& category, Vec3 position) = 0;
};

}  // namespace game
