#include "game/services/store/vendra_purchase_service.h"
#include "game/services/tracking/tracking_service.h"
#include "game/services/unbound/dummy_purchase_service.h"
#include "platform/desktop/stand_ins/analytics_stand_in.h"
#include "platform/desktop/stand_ins/store_stand_in.h"
#include "tests/game/services/services_test.h"

namespace game {
namespace {

using namespace testing;
using Outcome = platform::StoreStandIn::Outcome;

class StoreTest : public ServicesTest {
 protected:
  StoreTest() {
    StartContext();
    Bind<TrackingService, ITrackingService>();
    store = &Bind<VendraPurchaseService, IPurchaseService>();
    ready = &Watch(PurchaseEvent::DataReady);
    completed = &Watch(PurchaseEvent::Completed);
    failed = &Watch(PurchaseEvent::Failed);
  }

  void Init() {
    store->Init();
    // The second call arrives while the first start is still under way and must not count as
    // another attempt.
    store->Init();
    Pass(0.5);
  }

  void Buy(const std::string& id, Outcome outcome) {
    store->Buy(id);
    Desktop().Store().End(outcome);
    Frames(2);
  }

  IPurchaseService* store;
  const std::vector<Event>*ready, *completed, *failed;
};

TEST_F(StoreTest, AFailedStartCanBeTriedAgainAndASuccessfulOneIsFinal) {
  store->Buy("pcoin1");
  EXPECT_EQ(store->Error, "BuyProductID FAIL. Not initialized.");
  Drive("net off");
  Init();
  EXPECT_EQ(store->Error, "VendraPurchaseService Init failed: no network");
  Drive("net on");
  Desktop().Store().available = false;
  Init();
  EXPECT_THAT(store->Error, StartsWith("OnStoreDisconnected: "));
  // One failure each for the early purchase, the missing network and the unavailable store. If the
  // doubled Init calls counted separately, there would be five.
  EXPECT_THAT(*failed, SizeIs(3));
  EXPECT_FALSE(store->List());

  Desktop().Store().available = true;
  Init();
  Init();
  // Four Init calls on a working store yield one DataReady: once started, the service ignores
  // further ones.
  EXPECT_THAT(*ready, SizeIs(1));
  EXPECT_THAT(store->List(), Optional(SizeIs(5)));
}

TEST_F(StoreTest, AnUnpaidOrderFailsWithItsReason) {
  Init();
  const std::tuple<const char*, Outcome, const char*> orders[] = {
      {"pcoin9", Outcome::Paid, "either is not found or is not available for purchase"},
      {"pcoin1", Outcome::Cancelled, "Product: 'pcoin1', PurchaseFailureReason: UserCancelled. Details: "},
      {"pcoin2", Outcome::Declined, "Product: 'pcoin2', PurchaseFailureReason: PaymentDeclined. Details: "},
  };
  for (const auto& [id, outcome, error] : orders) {
    Buy(id, outcome);
    EXPECT_THAT(store->Error, HasSubstr(error));
  }
  EXPECT_THAT(*failed, SizeIs(3));
  EXPECT_THAT(*completed, IsEmpty());
  EXPECT_THAT(Desktop().Analytics().transactions, IsEmpty());
}

TEST_F(StoreTest, APaidOrderIsReportedAndConfirmedEvenWhenGrantingItFails) {
  Init();
  Actor granter;
  // Stands in for the code that grants the reward. Its exception is logged with the event's name,
  // and the order is reported and confirmed all the same.
  granter.Listen(Context::Root(), PurchaseEvent::Completed, [] { throw std::runtime_error("no row"); });
  Buy("pcoin2", Outcome::Paid);

  ASSERT_THAT(*completed, SizeIs(1));
  EXPECT_EQ(completed->front().As<Product>().id, "pcoin2");
  EXPECT_EQ(logged.back(), "VendraPurchaseService ignored purchase event failure: Completed no row");
  EXPECT_THAT(Desktop().Analytics().transactions, ElementsAre(FieldsAre("pcoin2", 1.99, "USD", "test-receipt-1", "0")));
  EXPECT_EQ(Desktop().Store().UnconfirmedOrders(), 0);
  // The purchased product is handed out once: reading it clears it, so the next call returns
  // nothing.
  EXPECT_EQ(store->GetPurchasedProduct().value().id, "pcoin2");
  EXPECT_FALSE(store->GetPurchasedProduct());
}

TEST_F(StoreTest, TheDummyStartsByItselfAndGrantsWithoutTheStore) {
  IPurchaseService& dummy = Bind<DummyPurchaseService, IPurchaseService>();
  // Init is not called here; the dummy becomes ready within this half second.
  Pass(0.5);
  dummy.Buy("pcoin3");
  dummy.Buy("pcoin9");
  // The fixture's watchers follow the event, not the service, so they count the dummy's purchases
  // too.
  EXPECT_THAT(*completed, SizeIs(1));
  EXPECT_EQ(dummy.Error, "BuyProductID: FAIL. Product not found: pcoin9");
  EXPECT_FALSE(Desktop().Store().OnScreen());
}

}  // namespace
}  // namespace game
