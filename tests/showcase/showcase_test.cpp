/*
 * Plays the showcase scene through a scripted driver, checking where things end up and that the
 * world hash depends on the input alone. Open starts a fresh driver on that scene, and HashAfter
 * uses it to run a whole script and return the hash that results.
 */
#include <fstream>
#include <sstream>

#include "drive/driver.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class Showcase : public LogCheckedTest {
 protected:
  void Open(bool render = false) {
    drive::DriverOptions options{.render = render};
    options.session.firstScene = "showcase";
    options.session.extraContent = {TestFile("content")};
    options.session.screenSize = {480, 270};
    driver.reset();
    driver.emplace(options, printed);
  }

  std::uint64_t HashAfter(const std::string& script, bool render = false) {
    Open(render);
    std::istringstream lines(script);
    driver->Run(lines);
    return WorldHash();
  }

  std::ostringstream printed;
  std::optional<drive::Driver> driver;
};

TEST_F(Showcase, TheTrooperRoundsTheHouseAndAGrenadeBouncesAndBursts) {
  Open();
  const Ref<Object> trooper = FindObject("Trooper"), house = FindObject("House"), crate = FindObject("Crate2");
  const Vec3 crateStood = crate->Position();
  driver->Tap(driver->Locate("Flag"));
  ASSERT_TRUE(driver->PassUntil(
      [&] {
        // Checked at each poll of the condition, so it covers the walk and not just its end: at 4
        // in x and 3 in z from the house, both comparisons fail.
        const Vec3 fromHouse = glm::abs(trooper->Position() - house->Position());
        EXPECT_TRUE(fromHouse.x > 5 || fromHouse.z > 4);
        return !!FindObject("Grenade");
      },
      15));
  EXPECT_LT(Distance(trooper->Position(), FindObject("Flag")->Position()), 1);

  const Ref<Object> grenade = FindObject("Grenade");
  // The order proves the bounce: first down below 0.6, then up again past 0.8.
  EXPECT_TRUE(driver->PassUntil([&] { return grenade->Position().y < 0.6f; }, 2));
  EXPECT_TRUE(driver->PassUntil([&] { return grenade->Position().y > 0.8f; }, 1));
  ASSERT_TRUE(driver->PassUntil([] { return !!FindObject("Scorch"); }, 2));
  driver->Pass(1);
  EXPECT_GT(Distance(crate->Position(), crateStood), 1);
}

TEST_F(Showcase, TheHashFollowsTheTapsAndNotTheDrawing) {
  std::ostringstream script;
  script << std::ifstream(TestFile("showcase/showcase.drive")).rdbuf();
  const std::uint64_t undrawn = HashAfter(script.str());
  EXPECT_EQ(HashAfter(script.str()), undrawn);
  EXPECT_EQ(HashAfter(script.str(), true), undrawn);
  // A tap four pixels further right must change the hash, or the equalities above would also hold
  // for a hash that ignored the input.
  EXPECT_NE(HashAfter("wait 0.5\ntap 100,100\nwait 3"), HashAfter("wait 0.5\ntap 104,100\nwait 3"));
}

}  // namespace
