#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/prelude.h"
#include "platform/store.h"

namespace game {

using platform::Product;

enum class PurchaseEvent {
  Completed,  ///< Carries the Product that was paid for.
  DataReady,  ///< The products have been fetched.
  Failed,     ///< The start, the fetch or a purchase failed; Error says why.
};

/// The game's client of the in-app store.
class IPurchaseService {
 public:
  virtual ~IPurchaseService() = default;

  /// Nothing until the products have been fetched.
  virtual std::optional<std::vector<Product>> List() const = 0;
  /// The product of the last paid order, once.
  virtual std::optional<Product> GetPurchasedProduct() = 0;
  /// The outcome arrives as Completed or Failed.
  virtual void Buy(const std::string& productId) = 0;
  virtual void RestorePurchases() = 0;
  virtual bool IsInitialized() const = 0;
  /// Returns at once. Does nothing while a start runs or after one has succeeded.
  virtual void Init() = 0;

  /// The last failure; never cleared.
  std::string Error;
};

}  // namespace game
