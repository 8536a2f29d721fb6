/*
 * Carries named events and purchase records to an analytics service through one interface.
 */
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsEvent {
  using Value = std::variant<std::string, int, float>;

  std::string name;
  std::vector<std::pair<std::string, Value>> parameters;

  // Parameters are compared in order, so the same pairs listed in a different order make unequal
  // events.
  bool operator==(const AnalyticsEvent&) const = default;
};

struct AnalyticsTransaction {
  std::string productId;
  double amount = 0;
  std::string currency;
  std::string receipt;
  std::string signature;
};

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  virtual void Record(AnalyticsEvent event) = 0;
  virtual void Record(AnalyticsTransaction transaction) = 0;
};

}  // namespace platform
