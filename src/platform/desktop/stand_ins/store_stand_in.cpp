/*
 * Acts out a shop in memory, with made-up offers and no payment. A controller answers its caller
 * by queuing a listener call on the shared Outside, so the answer arrives at a later Deliver. A
 * purchase that can start gets no answer yet: it sits in the store's one slot, which all its
 * controllers share, until End passes the outcome to the controller that asked.
 */
#include "platform/desktop/stand_ins/store_stand_in.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

/// In dollars, by a product's place in the catalogue.
constexpr std::array kPrices{0.99, 1.99, 5.99, 19.99, 29.99};
constexpr const char* kStoreName = "TestStore";
constexpr const char* kNoNetwork = "no network";

// Places count from 0 and those past the price list take its last price: place 7 gives "Test pack
// 8" at $29.99. Without an id for this store, the definition's own id stands in.
Product Offer(const ProductDefinition& definition, std::size_t place) {
  const auto storeId = definition.storeIds.find(kStoreName);
  const double price = kPrices[std::min(place, kPrices.size() - 1)];
  return {
      .id = definition.id,
      .storeSpecificId = storeId == definition.storeIds.end() ? definition.id : storeId->second,
      .availableToPurchase = true,
      .localizedTitle = fmt::format("Test pack {}", place + 1),
      .localizedPriceString = fmt::format("${:.2f}", price),
      .localizedPrice = price,
      .isoCurrencyCode = "USD",
  };
}

}  // namespace

class StoreStandIn::Controller : public IStoreController, public std::enable_shared_from_this<Controller> {
 public:
  Controller(StoreStandIn& store, StoreListener listener) : _store(store), _listener(std::move(listener)) {}

  void Connect(std::function<void(StoreFailure)> done) override {
    // The network state is taken at the call, so a change before Deliver doesn't alter this
    // answer.
    _store._outside.Later([done, online = _store._outside.online] { done(online ? StoreFailure() : kNoNetwork); });
  }

  void FetchProducts(const std::vector<ProductDefinition>& definitions) override {
    if (!_store.available) return Report(_listener.disconnected, "the store is closed");
    if (!_store._outside.online) return Report(_listener.productsFetchFailed, kNoNetwork);
    _products.clear();
    // The size before each push is the product's place, which sets its price and title.
    for (const ProductDefinition& definition : definitions) _products.push_back(Offer(definition, _products.size()));
    Report(_listener.productsFetched);
  }

  const std::vector<Product>& Products() const override { return _products; }

  void FetchPurchases() override {
    if (!_store._outside.online) return Report(_listener.purchasesFetchFailed, kNoNetwork);
    Report(_listener.purchasesFetched);
  }

  void Purchase(const Product& product) override {
    if (!_store._outside.online) return Fail(product, PurchaseFailureReason::PurchasingUnavailable, kNoNetwork);
    if (_store._purchase) return Fail(product, PurchaseFailureReason::ExistingPurchasePending, "the screen is open");
    // The shared pointer keeps this controller alive until End, even if the game drops its own.
    _store._purchase = {product, shared_from_this()};
  }

  void Confirm(const Order&) override { ++_store._confirmed; }

  void RestoreTransactions(std::function<void(bool, const std::string&)> done) override {
    Report(done, true, "a test store keeps no purchases");
  }

  void Conclude(const Product& product, Outcome outcome) {
    if (outcome == Outcome::Cancelled) return Fail(product, PurchaseFailureReason::UserCancelled, "cancelled");
    if (outcome == Outcome::Declined) return Fail(product, PurchaseFailureReason::PaymentDeclined, "declined");
    // The count rises before it is printed, so the first receipt is test-receipt-1.
    Report(_listener.purchasePending, Order{{product}, fmt::format("test-receipt-{}", ++_store._paid)});
  }

 private:
  template <class Handler, class... Arguments>
  void Report(const Handler& handler, Arguments... arguments) {
    // Copies the handler and its arguments, since the controller may be gone by Deliver. An unset
    // handler queues nothing.
    if (handler) _store._outside.Later([=] { handler(arguments...); });
  }

  // The queued call holds only the pointer to `details`, so pass text that outlives it, such as a
  // literal.
  void Fail(const Product& product, PurchaseFailureReason reason, const char* details) {
    Report(_listener.purchaseFailed, Order{{product}}, reason, details);
  }

  StoreStandIn& _store;
  StoreListener _listener;
  std::vector<Product> _products;
};

void StoreStandIn::End(Outcome outcome) {
  // The slot is cleared before the outcome is queued, so the listener can start another purchase.
  if (const auto purchase = std::exchange(_purchase, {})) purchase->buyer->Conclude(purchase->product, outcome);
}

void StoreStandIn::InitializeServices(std::function<void(StoreFailure)> done) {
  _outside.Later([this, done] {
    // Unlike Connect, this reads the network state at delivery.
    _servicesInitialized = _outside.online;
    done(_servicesInitialized ? StoreFailure() : kNoNetwork);
  });
}

std::shared_ptr<IStoreController> StoreStandIn::CreateController(StoreListener listener) {
  return std::make_shared<Controller>(*this, std::move(listener));
}

}  // namespace platform
