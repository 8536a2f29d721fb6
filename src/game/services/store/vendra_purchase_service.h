#pragma once

#include "game/services/store/store_client.h"

namespace game {

class ITrackingService;

/// Buys at the store. Each paid order is announced, reported to analytics and then confirmed.
class VendraPurchaseService : public StoreClient {
 public:
  VendraPurchaseService() : StoreClient("VendraPurchaseService") {}

  void Init() override;

 private:
  void BuyProduct(const std::string& productId, const Product* product) override;
  void OnPurchasePending(const platform::Order& order) override;
  void OnProductsFetched() override;
  platform::StoreListener MakeListener() override;

  Inject<ITrackingService> trackingService;
};

}  // namespace game
