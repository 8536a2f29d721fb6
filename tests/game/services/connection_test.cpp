/*
 * Drives the connection service with a fake HTTP client whose answers the tests choose, and
 * compares the reported status with the probes asked. A probe is noted and queued when sent, and
 * its answer is delivered at the next Poll. AskedWithin lets time pass, then reads and clears the
 * notes, so each call covers the probes since the one before.
 */
#include "game/services/connection/net_connection_service.h"
#include "tests/game/services/services_test.h"

namespace game {
namespace {

using namespace testing;
using enum NetConnectionStatus;

/// Answers each of the two probes with a status of its own; 0 for no answer.
struct Probes : platform::IHttp {
  void Send(platform::HttpRequest request, std::function<void(platform::HttpResponse)> done) override {
    const bool isFirst = request.url.ends_with("/generate_204");
    asked += isFirst ? '1' : '2';
    // The status is fixed when the probe is sent, so changing first or second later affects new
    // probes only.
    due.push_back([done, status = isFirst ? first : second] { done({.status = status}); });
  }
  void Poll() override {
    // Taking the queue out first lets an answer send another probe: that one lands in the emptied
    // queue and waits for the next Poll.
    for (const auto& answer : std::exchange(due, {})) answer();
  }

  int first = 0;
  int second = 0;
  std::string asked;
  std::vector<std::function<void()>> due;
};

class ConnectionTest : public ServicesTest {
 protected:
  ConnectionTest() {
    StartContext();
    Desktop().http = probes;
    net = &Bind<NetConnectionService, INetConnectionService>();
    changes = &Watch(NetConnectionEvent::StatusChanged);
    // With scaled time frozen, the cycles have to run on time that ignores the scale.
    Time::SetScale(0);
  }

  /// Which probes were asked in that time, in order.
  std::string AskedWithin(double seconds) {
    Pass(seconds);
    return std::exchange(probes->asked, {});
  }

  std::shared_ptr<Probes> probes = std::make_shared<Probes>();
  INetConnectionService* net;
  const std::vector<Event>* changes;
};

TEST_F(ConnectionTest, AnyAnswerIsOnlineAndItTakesTwoSilentCyclesToGoOffline) {
  probes->first = 500;
  net->Init(true);
  // A second Init neither starts another cycle nor ends the repetition: one probe in 29 seconds,
  // more in the next 30.
  net->Init(false);
  EXPECT_EQ(net->Status(), WaitForSignal);
  EXPECT_EQ(AskedWithin(29), "1");
  EXPECT_EQ(net->Status(), Reachable);

  probes->first = 0;
  EXPECT_EQ(AskedWithin(30), "12");
  EXPECT_EQ(net->Status(), Reachable);
  EXPECT_EQ(AskedWithin(5), "12");
  EXPECT_EQ(net->Status(), NotReachable);

  probes->second = 404;
  EXPECT_EQ(AskedWithin(7), "12");
  EXPECT_EQ(net->Status(), Reachable);
  // Reachable, NotReachable, Reachable: the silent cycle that left the status alone raised no
  // event.
  EXPECT_THAT(*changes, SizeIs(3));
}

TEST_F(ConnectionTest, ASilentStartReportsNothingUntilTheSecondCycle) {
  net->Init(true);
  EXPECT_EQ(AskedWithin(4.5), "12");
  EXPECT_THAT(*changes, IsEmpty());
  EXPECT_EQ(AskedWithin(2.5), "12");
  EXPECT_EQ(net->Status(), NotReachable);

  probes->first = 204;
  net->Check();
  EXPECT_FALSE(net->Available());
  EXPECT_EQ(AskedWithin(0.2), "1");
  EXPECT_TRUE(net->Available());
  net->SetAuto(false);
  EXPECT_EQ(AskedWithin(60), "");
  net->Check();
  EXPECT_EQ(AskedWithin(60), "1");
  net->Check();
  net->Check();
  EXPECT_EQ(AskedWithin(60), "11") << "each check is a cycle of its own";
}

TEST_F(ConnectionTest, TheMachinesOwnReportActsWithinASecondEvenAfterAListenerFailed) {
  probes->first = 204;
  net->Init(true);
  AskedWithin(3);
  {
    // The braces end the listener's life before the network returns, so only the first change
    // meets the exception.
    Actor listener;
    listener.Listen(Context::Root(), NetConnectionEvent::StatusChanged, [] { throw std::runtime_error("broken"); });
    Drive("net off");
    EXPECT_EQ(AskedWithin(1.2), "");
    EXPECT_EQ(net->Status(), NotReachable);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
  }
  Drive("net on");
  EXPECT_EQ(AskedWithin(1.2), "1");
  EXPECT_EQ(net->Status(), Reachable);
}

}  // namespace
}  // namespace game
