/*
 * Declares the tracker that writes to the host's analytics. It adds no fields, so its calls keep
 * no state here and need no particular order among themselves.
 */
#pragma once

#include "game/services/tracking/tracking_service.h"

namespace game {

/// Turns each call into an event of the host's analytics sink.
class VendraTrackingService : public ITrackingService {
 public:
  void Earn(const std::string& source, const std::string& currency, float price) override;
  void Purchase(const std::string& item, const std::string& currency, float price) override;
  void Transaction(const std::string& product, const std::string& currency, float price, const std::string& receipt,
                   const std::string& signature) override;
  void Screen(const std::string& name) override;
  void Event(const std::string& category, const std::string& action, const std::string& label,
             const std::string& value) override;
  void Event(const std::string& category, const std::string& action, const std::string& label, int value) override;
  void Event(const std::string& category, const std::string& action, const std::string& label) override;
  void Event(const std::string& category, const std::string& action) override;
  void Error(const std::string& name) override;
  // Takes the position and drops it, so a heatmap call leaves no event. The empty body still meets
  // the interface, which lets a caller treat this tracker like another.
  void Heatmap(const std::string&, Vec3) override {}
};

}  // namespace game
