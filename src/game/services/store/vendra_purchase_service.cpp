/*
 * Starts purchases of store products and settles the orders that come back. Once products are
 * fetched it asks for purchases, and a pending order then runs through completion, tracking and
 * confirmation. StoreClient supplies the base listener and product handling that are extended
 * here.
 */
#include "game/services/store/vendra_purchase_service.h"

#include "game/services/tracking/tracking_service.h"

namespace game {

void VendraPurchaseService::Init() {
  Log::Info("VendraPurchaseService-Init");
  StoreClient::Init();
}

platform::StoreListener VendraPurchaseService::MakeListener() {
  // Starts from the base listener, so the handlers not set below stay as they were.
  platform::StoreListener listener = StoreClient::MakeListener();
  listener.purchasesFetched = [] { Log::Info("VendraPurchaseService purchases fetched."); };
  listener.purchasesFetchFailed = [](const std::string& failure) {
    Log::Warning("VendraPurchaseService purchases fetch failed: {}", failure);
  };
  return listener;
}

void VendraPurchaseService::OnProductsFetched() {
  StoreClient::OnProductsFetched();
  Controller().FetchPurchases();
}

void VendraPurchaseService::BuyProduct(const std::string&, const Product* product) {
  if (product && product->availableToPurchase) return Controller().Purchase(*product);
  Fail("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

// Confirmation comes last, so an exception while completing or tracking leaves the order
// unconfirmed. An empty cart ends here, before front() could read a missing element.
void VendraPurchaseService::OnPurchasePending(const platform::Order& order) {
  if (order.cart.empty()) return Fail("OnPurchasePending: purchased order did not contain a product.");
  const Product& product = order.cart.front();
  Complete(product);
  trackingService->Transaction(product.id, product.isoCurrencyCode, static_cast<float>(product.localizedPrice),
                               order.receipt, "0");
  Controller().Confirm(order);
}

}  // namespace game
