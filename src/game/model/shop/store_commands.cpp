/*
 * Fills the catalogue with offers, from the store client or from local tables, and grants what a
 * finished purchase gives. Both loaders call the model's Load first, because AddOffer joins each
 * product to its row by id, and a product without a row ends the command. PurchaseCommand finds
 * the offer by that same id, so a product that never became an offer grants nothing.
 */
#include "game/model/shop/store_commands.h"

#include "game/core/events/events.h"
#include "game/core/services/purchase_service.h"
#include "game/model/player/player_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/table.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

namespace {

constexpr auto kMissingRow = "You also have to add all product to PurchaseData file in resources";

// Held through PerRun and not in the command, so that later executions see the flag too.
struct StoreOffers {
  bool loaded = false;
};

struct FakeProduct : Product {
  std::string localizedDescription;

  void Describe(Fields& fields) {
    fields.Require("Id", id);
    fields.Require("PriceText", localizedPriceString);
    fields.Require("Title", localizedTitle);
    fields("Description", localizedDescription);
    fields("CurrencyCode", isoCurrencyCode);
    fields.Require("Price", localizedPrice);
  }
};

/// The store says what a product is called and costs, its row what it gives. False when it has no row.
bool AddOffer(IPurchaseModel& catalogue, const Product& product) {
  const auto row = catalogue.GetByIdFromDataMap(product.id);
  if (!row) return false;
  const auto offer = PurchaseVo::From(*row);
  offer->Name = product.localizedTitle;
  offer->LocalizedCurrency = product.localizedPriceString;
  offer->Price = static_cast<float>(product.localizedPrice);
  catalogue.Add(offer);
  return true;
}

}  // namespace

void LoadStoreDataCommand::Execute() {
  bool& loaded = PerRun<StoreOffers>().loaded;
  if (loaded) return;
  purchaseModel->Load();

  // No answer and an empty answer are treated alike: both give an empty list and lead to the local
  // rows.
  const auto products = purchaseService->List().value_or(std::vector<Product>());
  if (products.empty()) {
    Log::Warning("LoadStoreDataCommand: Vendra IAP returned no products; using local purchase data.");
    // These offers keep the row's own name and price, and their LocalizedCurrency stays empty.
    for (const auto& row : purchaseModel->List()) purchaseModel->Add(PurchaseVo::From(*row));
  }
  for (const Product& product : products) {
    // Offers added before the failing product stay in the catalogue. As loaded is still false, the
    // next execution goes through the products again, and Add replaces those offers instead of
    // doubling them.
    if (!AddOffer(*purchaseModel, product)) return Log::Error("{} {}", kMissingRow, product.id);
  }
  loaded = true;
}

void LoadFakeStoreDataCommand::Execute() {
  if (purchaseService->IsInitialized()) return;
  purchaseModel->Load();

  for (const auto& product : RequireTable<RowTable<FakeProduct>>("FallbackStoreData").List) {
    if (!AddOffer(*purchaseModel, *product)) return Log::Error(kMissingRow);
  }
  // These rows are offered at their own price. Coming last, such an offer would replace a fallback
  // product with the same id.
  for (const auto& row : AllBy(purchaseModel->List(), &PurchaseDataVo::Type, PurchaseType::Bullet)) {
    purchaseModel->Add(PurchaseVo::From(*row));
  }
}

void PurchaseCommand::Execute() {
  const auto offer = purchaseModel->GetById(event.As<Product>().id);
  if (!offer) return;
  walletModel->Add(offer->Reward.CurrencyType, offer->Reward.Amount);
  playerModel->Settings->RemoveAds = true;
  // Dispatched last, so that the save can hold both the reward and the RemoveAds setting.
  Dispatch(BaseGameEvent::SaveGame);
}

}  // namespace game
