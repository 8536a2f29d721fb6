#pragma once

#include <optional>

#include "platform/desktop/stand_ins/outside.h"
#include "platform/store.h"

namespace platform {

/// A store that sells whatever it is asked about and takes no money. A purchase waits until it is answered.
class StoreStandIn : public IStore {
 public:
  enum class Outcome { Paid, Cancelled, Declined };

  explicit StoreStandIn(Outside& outside) : _outside(outside) {}

  /// The product on the purchase screen; null when that is closed.
  const Product* OnScreen() const { return _purchase ? &_purchase->product : nullptr; }
  /// Closes the purchase screen that way. Does nothing when it is closed.
  void End(Outcome outcome);
  /// Orders that were paid and not confirmed.
  int UnconfirmedOrders() const { return _paid - _confirmed; }

  /// While false, the store drops every connection that asks for its products.
  bool available = true;

  bool ServicesInitialized() const override { return _servicesInitialized; }
  void InitializeServices(std::function<void(StoreFailure)> done) override;
  std::shared_ptr<IStoreController> CreateController(StoreListener listener) override;

 private:
  class Controller;

  struct Purchase {
    Product product;
    std::shared_ptr<Controller> buyer;
  };

  Outside& _outside;
  std::optional<Purchase> _purchase;
  int _paid = 0;
  int _confirmed = 0;
  bool _servicesInitialized = false;
};

}  // namespace platform
