#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// In-app purchases. Every callback comes on the main thread, after the call that asked for it has returned.

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  /// By store name, for the stores that know the product under another id.
  std::map<std::string, std::string> storeIds;
};

/// A product as the store offers it.
struct Product {
  std::string id;  ///< The game's key for it.
  std::string storeSpecificId;
  bool availableToPurchase = false;
  std::string localizedTitle;
  std::string localizedPriceString;
  double localizedPrice = 0;
  std::string isoCurrencyCode;
};

struct Order {
  std::vector<Product> cart;
  std::string receipt;
};

enum class PurchaseFailureReason { UserCancelled, PaymentDeclined, ExistingPurchasePending, PurchasingUnavailable };

/// What a store controller reports. A member left empty is not called.
struct StoreListener {
  std::function<void(const std::string& failure)> disconnected;
  std::function<void()> productsFetched;
  std::function<void(const std::string& failure)> productsFetchFailed;
  std::function<void()> purchasesFetched;
  std::function<void(const std::string& failure)> purchasesFetchFailed;
  /// The order is paid and waits for Confirm.
  std::function<void(const Order&)> purchasePending;
  std::function<void(const Order&, PurchaseFailureReason, const std::string& details)> purchaseFailed;
};

/// Why a step of the store's start failed; nothing when it succeeded.
using StoreFailure = std::optional<std::string>;

/// One connection to the store.
class IStoreController {
 public:
  virtual ~IStoreController() = default;

  virtual void Connect(std::function<void(StoreFailure)> done) = 0;
  virtual void FetchProducts(const std::vector<ProductDefinition>& definitions) = 0;
  /// Empty until they have been fetched.
  virtual const std::vector<Product>& Products() const = 0;
  virtual void FetchPurchases() = 0;

  /// Opens the store's purchase screen.
  virtual void Purchase(const Product& product) = 0;
  virtual void Confirm(const Order& order) = 0;
  virtual void RestoreTransactions(std::function<void(bool restored, const std::string& message)> done) = 0;
};

class IStore {
 public:
  virtual ~IStore() = default;

  /// The online services that the store client stands on.
  virtual bool ServicesInitialized() const = 0;
  virtual void InitializeServices(std::function<void(StoreFailure)> done) = 0;

  virtual std::shared_ptr<IStoreController> CreateController(StoreListener listener) = 0;
};

}  // namespace platform
