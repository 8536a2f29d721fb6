#pragma once

#include "game/core/services/purchase_service.h"

namespace game {

/// The table "StoreCatalog": the products that the game asks the store about.
struct StoreCatalog {
  struct Item : platform::ProductDefinition {
    void Describe(Fields& fields);
  };

  std::vector<Item> Products;

  void Describe(Fields& fields);
};

/// Starts the store, keeps its products, and announces what it reports. How to buy is left to the subclass.
class StoreClient : public Service, public IPurchaseService {
 public:
  std::optional<std::vector<Product>> List() const final;
  std::optional<Product> GetPurchasedProduct() final { return std::exchange(_purchaseProduct, {}); }
  void Buy(const std::string& productId) final;
  void RestorePurchases() final;
  bool IsInitialized() const final { return _controller && _productsFetched; }
  void Init() override;

 protected:
  /// `name` begins its log lines.
  explicit StoreClient(std::string name) : _name(std::move(name)) {}

  /// `product` is null when the store does not know the id.
  virtual void BuyProduct(const std::string& productId, const Product* product) = 0;
  virtual void OnPurchasePending(const platform::Order& order) = 0;
  virtual void OnProductsFetched();
  virtual platform::StoreListener MakeListener();

  /// Remembers the product and sends Completed.
  void Complete(std::optional<Product> product);
  /// Sets Error and sends Failed.
  void Fail(std::string error);
  platform::IStoreController& Controller() const { return *_controller; }

 private:
  Routine StartUp();
  Routine Connect();
  void FailStart(std::string error);
  void OnDisconnected(const std::string& failure);
  void OnPurchaseFailed(const platform::Order& order, platform::PurchaseFailureReason reason,
                        const std::string& details);
  void Send(PurchaseEvent event, Payload payload = {});

  std::string _name;
  std::shared_ptr<platform::IStoreController> _controller;
  std::optional<Product> _purchaseProduct;
  bool _initializing = false;
  bool _productsFetched = false;
};

}  // namespace game
