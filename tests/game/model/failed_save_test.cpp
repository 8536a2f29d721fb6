/*
 * Makes real writes to the save folder fail, first through a file size limit and then through
 * folder permissions, and checks what the player is told. Each failure is undone within the test,
 * after which the game must save by itself and say so. The limit, the signal handler and the
 * effective user belong to the whole process, so each has to be put back.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "engine/ui/text.h"
#include "game/core/localization/localization_service.h"
#include "tests/game/model/model_test.h"

namespace game {
namespace {

using namespace testing;
namespace fs = std::filesystem;

class FailedSaveTest : public ModelTest {
 protected:
  void SaveCoins(int coins) {
    SetCoins(coins);
    Dispatch(BaseGameEvent::SaveGame);
    Pass(3);
  }

  /// The text of the alert on screen, or nothing.
  static std::optional<std::string> Alert() {
    if (!IsOpen("AlertPanel")) return std::nullopt;
    return drive::Driver::Named("Description").at(0)->Get<Text>()->text;
  }

  // The left-to-right mark before the path is part of the expected text, because the alert is
  // compared whole.
  std::string Told(std::string_view key) {
    return Get<ILocalizationService>().GetText(key, "\u200e" + dataFolder.Path().string());
  }

  /// The tap must not reach the room behind.
  void CloseAlert() {
    Drive("tap AlertPanel/Confirm");
    Pass(1);
    EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen"));
  }
};

TEST_F(FailedSaveTest, ThePlayerHearsOnceForEachCauseAndAgainWhenItIsSaved) {
  Boot();
  SaveCoins(600);

  // Beyond this size no file grows: the disk is as good as full.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // By default this signal ends the process when a write passes the limit; ignored, the write
  // simply fails. Only the soft limit is lowered, so it can be raised again.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1, before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
  SaveCoins(700);
  EXPECT_EQ(Alert(), Told("SaveFailedDisk"));
  EXPECT_THAT(Alert().value_or(""), HasSubstr(dataFolder.Path().string()));
  CloseAlert();
  SaveCoins(800);
  Pass(5);
  EXPECT_EQ(Alert(), std::nullopt) << "the same cause is told once";
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  Pass(2);
  EXPECT_EQ(Alert(), Told("SavedAgain"));
  CloseAlert();

  // A folder that may not be written, to anyone but root.
  fs::permissions(dataFolder.Path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  fs::permissions(dataFolder.Path() / "preferences.db", fs::perms::owner_read | fs::perms::others_read);
  fs::permissions(dataFolder.Path(),
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  const uid_t user = geteuid();
  constexpr uid_t kNobody = 65534;
  // Root is not bound by permission bits, so a run as root drops to another user. The modes are
  // set before the switch and restored after switching back, as that user may not change them.
  ASSERT_TRUE(user != 0 || seteuid(kNobody) == 0);
  SaveCoins(900);
  EXPECT_EQ(Alert(), Told("SaveFailedReadOnly"));
  CloseAlert();
  ASSERT_EQ(seteuid(user), 0);
  fs::permissions(dataFolder.Path(), fs::perms::owner_all);
  fs::permissions(dataFolder.Path() / "preferences.db", fs::perms::owner_read | fs::perms::owner_write);
  Pass(2);
  EXPECT_EQ(Alert(), Told("SavedAgain"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("disk I/O error"), HasSubstr("readonly")));

  // The 900 coins were saved by the retry, with no further request.
  Boot();
  EXPECT_EQ(Coins(), 900);
}

}  // namespace
}  // namespace game
