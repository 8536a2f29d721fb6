/*
 * Kills a game process at a random moment while it saves every frame, then boots in the parent to
 * see whether the save survived. Each round continues from the coins the last one left.
 */
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "game/core/events/events.h"
#include "tests/game/model/model_test.h"

namespace game {
namespace {

struct KilledGame : ModelTest {
  /// Earns a coin and saves, every frame, and says so once the frame is over.
  [[noreturn]] void SaveUntilKilled(std::atomic<int>& saved) {
    try {
      for (Boot();; saved = Coins()) {
        SetCoins(Coins() + 1);
        Dispatch(BaseGameEvent::SaveGame);
        Frames();
      }
    } catch (...) {
      _exit(1);
    }
  }
};

TEST_F(KilledGame, TheNextLaunchFindsTheLastSaveOrTheOneBefore) {
  // A fork copies ordinary memory, so the counter needs a shared mapping for the parent to see the
  // child's writes.
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  auto& saved = *new (shared) std::atomic<int>;
  RandomGenerator dice(std::random_device{}());

  for (int round = 0; round < 10; ++round) {
    saved = 0;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveUntilKilled(saved);
    while (saved == 0) {
      ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the game ended by itself";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(dice.Range(0, 20'000)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    Boot();
    // The child publishes the count after the frame, so a kill between the two leaves 41 published
    // but 42 saved.
    EXPECT_THAT(Coins(), testing::AnyOf(saved.load(), saved + 1));
    Quit();
  }
  munmap(shared, sizeof saved);
}

}  // namespace
}  // namespace game
