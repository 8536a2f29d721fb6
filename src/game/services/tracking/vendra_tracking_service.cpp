/*
 * Translates tracking calls into records for the host's analytics. Named events with a few
 * parameters go through Send, while a transaction has a record type of its own and bypasses it.
 * Nothing is kept between calls, and the host is asked for its analytics anew for each record.
 */
#include "game/services/tracking/vendra_tracking_service.h"

#include "platform/analytics.h"
#include "platform/host.h"

namespace game {
namespace {

// Both arguments are taken by value and moved on, so the event takes them over without another
// copy.
void Send(std::string name, decltype(platform::AnalyticsEvent::parameters) parameters) {
  Host().analytics->Record(platform::AnalyticsEvent{std::move(name), std::move(parameters)});
}

/// The decimal amount that the price stands for: 0.99f is 0.99, not 0.9900000095.
double DecimalAmount(float price) {
  // Thousandths cover prices with up to three decimals. 0.99f times 1000 is about 990.0000095,
  // which rounds to 990 and divides back to 0.99. Finer amounts are lost: 0.0004f becomes 0.
  constexpr double kFinestFraction = 1000;
  return std::round(price * kFinestFraction) / kFinestFraction;
}

}  // namespace

void VendraTrackingService::Earn(const std::string& source, const std::string& currency, float price) {
  // The currency is part of the event name, so earning "gold" is recorded as "Earn_gold", apart
  // from the events of other currencies.
  Send("Earn_" + currency, {{"value", price}, {"source", source}});
}

void VendraTrackingService::Purchase(const std::string& item, const std::string& currency, float price) {
  Send("Spent_" + currency, {{"value", price}, {"item", item}});
}

void VendraTrackingService::Transaction(const std::string& product, const std::string& currency, float price,
                                        const std::string& receipt, const std::string& signature) {
  Host().analytics->Record(platform::AnalyticsTransaction{product, DecimalAmount(price), currency, receipt, signature});
}

void VendraTrackingService::Screen(const std::string& name) { Send("Screen", {{"name", name}}); }

void VendraTrackingService::Event(const std::string& category, const std::string& action, const std::string& label,
                                  const std::string& value) {
  Send(category, {{"action", action}, {"label", label}, {"value", value}});
}

void VendraTrackingService::Event(const std::string& category, const std::string& action, const std::string& label,
                                  int value) {
  Send(category, {{"action", action}, {"label", label}, {"value", value}});
}

void VendraTrackingService::Event(const std::string& category, const std::string& action, const std::string& label) {
  Send(category, {{"action", action}, {"label", label}});
}

void VendraTrackingService::Event(const std::string& category, const std::string& action) {
  Send(category, {{"action", action}});
}

void VendraTrackingService::Error(const std::string& name) { Send("Error", {{"name", name}}); }

}  // namespace game
