#pragma once

#include "game/services/store/store_client.h"

namespace game {

/// Reads the store's products, and grants any of them at once, without payment.
class DummyPurchaseService : public StoreClient {
 public:
  DummyPurchaseService() : StoreClient("DummyPurchaseService") {}

  void OnPostConstruct() override { Init(); }

 private:
  void BuyProduct(const std::string& productId, const Product* product) override {
    Log::Warning("Successfully bought that product : {}", productId);
    if (!product) return Fail("BuyProductID: FAIL. Product not found: " + productId);
    Complete(*product);
  }

  void OnPurchasePending(const platform::Order& order) override {
    Complete(order.cart.empty() ? std::nullopt : std::optional(order.cart.front()));
    Controller().Confirm(order);
  }
};

}  // namespace game
