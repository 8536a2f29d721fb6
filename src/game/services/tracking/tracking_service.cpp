/*
 * Fans each tracking call out to a list of trackers, synchronously and in list order, with the
 * arguments unchanged. The constructor fills the list, and the methods then only walk it. No
 * method catches exceptions, so one thrown by a tracker reaches the caller, and the trackers after
 * it miss that call.
 */
#include "game/services/tracking/tracking_service.h"

#include "game/services/tracking/vendra_tracking_service.h"

namespace game {

// The list holds one tracker. Another would be added here, and its place in the list decides when
// it is called.
TrackingService::TrackingService() { _services.push_back(std::make_unique<VendraTrackingService>()); }

void TrackingService::Earn(const std::string& source, const std::string& currency, float price) {
  for (const auto& service : _services) service->Earn(source, currency, price);
}

void TrackingService::Purchase(const std::string& item, const std::string& currency, float price) {
  for (const auto& service : _services) service->Purchase(item, currency, price);
}

void TrackingService::Transaction(const std::string& product, const std::string& currency, float price,
                                  const std::string& receipt, const std::string& signature) {
  // The price goes on as given; any rounding is left to the tracker.
  for (const auto& service : _services) service->Transaction(product, currency, price, receipt, signature);
}

void TrackingService::Screen(const std::string& name) {
  for (const auto& service : _services) service->Screen(name);
}

void TrackingService::Event(const std::string& category, const std::string& action, const std::string& label,
                            const std::string& value) {
  for (const auto& service : _services) service->Event(category, action, label, value);
}

void TrackingService::Event(const std::string& category, const std::string& action, const std::string& label,
                            int value) {
  for (const auto& service : _services) service->Event(category, action, label, value);
}

void TrackingService::Event(const std::string& category, const std::string& action, const std::string& label) {
  for (const auto& service : _services) service->Event(category, action, label);
}

void TrackingService::Event(const std::string& category, const std::string& action) {
  // The shorter overloads stay separate down to the tracker, so an event without a label or value
  // is not passed on with empty ones.
  for (const auto& service : _services) service->Event(category, action);
}

void TrackingService::Error(const std::string& name) {
  for (const auto& service : _services) service->Error(name);
}

void TrackingService::Heatmap(const std::string& category, Vec3 position) {
  for (const auto& service : _services) service->Heatmap(category, position);
}

}  // namespace game
