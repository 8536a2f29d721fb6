#pragma once

#include <cstddef>
#include <deque>

#include "platform/analytics.h"

namespace platform {

/// Keeps the latest records in memory and sends nothing anywhere.
class AnalyticsStandIn : public IAnalytics {
 public:
  void Record(AnalyticsEvent event) override { Keep(events, std::move(event)); }
  void Record(AnalyticsTransaction transaction) override { Keep(transactions, std::move(transaction)); }

  /// Oldest first.
  std::deque<AnalyticsEvent> events;
  std::deque<AnalyticsTransaction> transactions;

 private:
  static constexpr std::size_t kKept = 1000;

  template <class T>
  static void Keep(std::deque<T>& records, T record) {
    if (records.size() == kKept) records.pop_front();
    records.push_back(std::move(record));
  }
};

}  // namespace platform
