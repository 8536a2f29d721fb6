#include "game/services/store/store_client.h"

#include "engine/assets/content.h"
#include "platform/host.h"

namespace game {

using platform::Order;
using platform::StoreFailure;

void StoreCatalog::Item::Describe(Fields& fields) {
  fields.Require("Id", id);
  fields("Type", type);
  fields("StoreIds", storeIds);
}

void StoreCatalog::Describe(Fields& fields) { fields.Require("Products", Products); }

std::optional<std::vector<Product>> StoreClient::List() const {
  return IsInitialized() ? std::optional(_controller->Products()) : std::nullopt;
}

void StoreClient::Init() {
  if (_initializing || IsInitialized()) return;
  _initializing = true;
  Start(StartUp());
}

Routine StoreClient::StartUp() {
  if (!Host().store->ServicesInitialized()) {
    const Pending<StoreFailure> services;
    Host().store->InitializeServices([services](StoreFailure failure) { services.Resolve(std::move(failure)); });
    if (const StoreFailure failure = co_await services) {
      Log::Warning("Vendra Gaming Services initialization failed: {}", *failure);
    }
  }
  try {
    co_await Connect();
  } catch (const std::exception& error) {
    FailStart(fmt::format("{} Init failed: {}", _name, error.what()));
  }
}

Routine StoreClient::Connect() {
  const auto catalog = Content::LoadTable<StoreCatalog>("StoreCatalog");
  if (!catalog) throw std::runtime_error("there is no table StoreCatalog");
  _controller = Host().store->CreateController(MakeListener());

  const Pending<StoreFailure> connection;
  _controller->Connect([connection](StoreFailure failure) { connection.Resolve(std::move(failure)); });
  if (const StoreFailure failure = co_await connection) throw std::runtime_error(*failure);
  _controller->FetchProducts({catalog->Products.begin(), catalog->Products.end()});
}

platform::StoreListener StoreClient::MakeListener() {
  return {
      .disconnected = Callback(std::bind_front(&StoreClient::OnDisconnected, this)),
      .productsFetched = Callback(std::bind_front(&StoreClient::OnProductsFetched, this)),
      .productsFetchFailed = Callback([this](const std::string& why) { FailStart("OnProductsFetchFailed: " + why); }),
      .purchasePending = Callback(std::bind_front(&StoreClient::OnPurchasePending, this)),
      .purchaseFailed = Callback(std::bind_front(&StoreClient::OnPurchaseFailed, this)),
  };
}

void StoreClient::OnProductsFetched() {
  _initializing = false;
  _productsFetched = true;
  Send(PurchaseEvent::DataReady);
}

void StoreClient::OnDisconnected(const std::string& failure) {
  std::string error = "OnStoreDisconnected: " + failure;
  if (!_productsFetched) return FailStart(std::move(error));
  Log::Warning("{}", error);
  Error = std::move(error);
}

void StoreClient::OnPurchaseFailed(const Order& order, platform::PurchaseFailureReason reason,
                                   const std::string& details) {
  Fail(fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}. Details: {}",
                   order.cart.empty() ? "unknown" : order.cart.front().storeSpecificId, EnumName(reason), details));
}

void StoreClient::Buy(const std::string& productId) {
  _purchaseProduct.reset();
  if (!IsInitialized()) return Fail("BuyProductID FAIL. Not initialized.");
  const std::vector<Product>& products = _controller->Products();
  const auto found = std::ranges::find(products, productId, &Product::id);
  BuyProduct(productId, found == products.end() ? nullptr : &*found);
}

void StoreClient::RestorePurchases() {
  if (!IsInitialized()) return Log::Info("RestorePurchases FAIL. Not initialized.");
  const std::string& platform = Host().application->Facts().platform;
  if (platform != "iOS" && platform != "macOS") {
    return Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", platform);
  }
  Log::Info("RestorePurchases started ...");
  _controller->RestoreTransactions([](bool restored, const std::string& message) {
    Log::Info("RestorePurchases continuing: {}. If no further messages, no purchases available to restore. Message: {}",
              restored ? "True" : "False", message);
  });
}

void StoreClient::Complete(std::optional<Product> product) {
  _purchaseProduct = product;
  Send(PurchaseEvent::Completed, product ? Payload(*product) : Payload());
}

void StoreClient::FailStart(std::string error) {
  _initializing = false;
  Log::Warning("{}", error);
  Fail(std::move(error));
}

void StoreClient::Fail(std::string error) {
  Error = std::move(error);
  Send(PurchaseEvent::Failed);
}

// The sender always goes on: a paid order is confirmed even when granting its reward failed.
void StoreClient::Send(PurchaseEvent event, Payload payload) {
  try {
    Dispatch(event, std::move(payload));
  } catch (const std::exception& error) {
    Log::Warning("{} ignored purchase event failure: {} {}", _name, EnumName(event), error.what());
  }
}

}  // namespace game
