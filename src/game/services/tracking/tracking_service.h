/*
 * Declares a tracker made of trackers: it implements the same interface that it calls, so a caller
 * holding an ITrackingService need not know how many stand behind it. The list is private, and no
 * method here changes it after construction.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/prelude.h"
#include "game/core/services/tracking_service.h"

namespace game {

/// Passes each call on to every tracker.
class TrackingService : public ITrackingService {
 public:
  TrackingService();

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
  void Heatmap(const std::string& category, Vec3 position) override;

 private:
  // Sole owner of the trackers, which are destroyed with it. The unique_ptr elements also make the
  // service impossible to copy.
  std::vector<std::unique_ptr<ITrackingService>> _services;
};

}  // namespace game
