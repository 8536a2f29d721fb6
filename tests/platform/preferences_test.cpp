/*
 * Tests the SQLite store of preferences for what survives a restart, a killed process, a full
 * disk, missing rights and a damaged file. Most tests write through one instance, let it end, and
 * read through a new one, so that the values come from the disk. Failures are produced for real,
 * with file size limits, forked children, permissions and a second SQLite connection. Files that
 * cannot be used are expected beside the store under a name ending in ".damaged", with a line in
 * the log.
 */
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/desktop/files.h"
#include "platform/desktop/sqlite_preferences.h"
#include "support/database_edit.h"
#include "support/engine_test.h"

namespace platform {
namespace {

using namespace testing;
namespace fs = std::filesystem;

class PreferencesTest : public LogCheckedTest {
 protected:
  // The instance ends with the statement, so its destructor has to save the value; no commit is
  // made here.
  void Store(std::string_view key, std::string_view value) { SqlitePreferences(file).SetString(key, value); }

  TempFolder folder;
  const fs::path file = folder.Path() / "preferences.db";
};

/// While it lives, no file of this process can grow past `bytes`. Beyond that the disk is full, or the process dies.
class FileSizeLimit {
 public:
  // The handler is in place before the limit is lowered, as the signal's default action would end
  // the process.
  FileSizeLimit(rlim_t bytes, void (*onExcess)(int)) : _handlerBefore(std::signal(SIGXFSZ, onExcess)) {
    getrlimit(RLIMIT_FSIZE, &_before);
    // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
    // again, and the destructor has to.
    const rlimit limit{bytes, _before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse: the limit is lifted while the handler is still in place.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_before);
    std::signal(SIGXFSZ, _handlerBefore);
  }

 private:
  rlimit _before{};
  void (*_handlerBefore)(int);
};

TEST_F(PreferencesTest, KeepsEachKindOfValueAndEachDeletionAcrossRuns) {
  // The length of 32 takes in the zero byte and the 0xFF after it. Used as key and value, it shows
  // that neither quotes, zero bytes nor invalid UTF-8 are lost.
  const std::string awkward("'); DROP TABLE preferences; --\0\xff", 32);
  {
    SqlitePreferences preferences(file);
    preferences.SetInt("wiped", 1);
    // Puts "wiped" on disk, so that DeleteAll has to remove a stored row and not just a pending
    // change.
    preferences.Commit();
    preferences.DeleteAll();
    preferences.SetString(awkward, awkward);
    preferences.SetString("digits", "42");
    preferences.SetString("empty", "");
    preferences.SetInt("number", -7);
    preferences.SetInt("deleted", 1);
    preferences.Commit();
    // Made after the last commit, so it reaches the disk only if the destructor saves.
    preferences.DeleteKey("deleted");
  }
  const SqlitePreferences preferences(file);
  EXPECT_EQ(preferences.GetString(awkward), awkward);
  EXPECT_EQ(preferences.GetString("digits"), "42");
  // Kinds are not converted: the text "42" is no number, and the number -7 further down is no
  // text, so both give the fallback. An empty text is a value and gives none.
  EXPECT_EQ(preferences.GetInt("digits", 5), 5);
  EXPECT_EQ(preferences.GetString("empty", "fallback"), "");
  EXPECT_EQ(preferences.GetInt("number"), -7);
  EXPECT_EQ(preferences.GetString("number", "fallback"), "fallback");
  EXPECT_FALSE(preferences.HasKey("deleted"));
  EXPECT_FALSE(preferences.HasKey("wiped"));
}

TEST_F(PreferencesTest, ANumberBeyondThirtyTwoBitsIsReadAsItsDigits) {
  Store("Registered", "");
  // The value is 2 to the power of 40, which SetInt could not have stored, so it is written past
  // the class.
  EditDatabase(file, "UPDATE preferences SET value = 1099511627776 WHERE key = 'Registered'");
  const SqlitePreferences preferences(file);
  EXPECT_EQ(preferences.GetInt("Registered", 5), 5);
  // The exception to the rule that a number is not read as a text: its digits are given, so the
  // value is not lost.
  EXPECT_EQ(preferences.GetString("Registered"), "1099511627776");
  EXPECT_THAT(logged, Contains(HasSubstr("Registered holds 1099511627776, which is too large a number")));
}

TEST_F(PreferencesTest, ATableOfAnotherShapeIsSetAsideWithWhatCanBeRead) {
  // The first table has no primary key and holds 'save' twice, where the later row wins. The
  // second has the right columns, but its trigger would delete each row just inserted. The third
  // lacks the expected columns, so nothing can be recovered.
  const struct {
    const char* sql;
    std::map<std::string, std::string> recovered;
  } cases[] = {
      {"CREATE TABLE preferences(key TEXT, value); INSERT INTO preferences VALUES ('save', 'old'), ('coins', 'n'), "
       "('save', 'new')",
       {{"save", "new"}, {"coins", "n"}}},
      {"CREATE TABLE preferences(key TEXT PRIMARY KEY, value); INSERT INTO preferences VALUES ('save', 'kept');"
       "CREATE TRIGGER wipe AFTER INSERT ON preferences BEGIN DELETE FROM preferences; END",
       {{"save", "kept"}}},
      {"CREATE TABLE preferences(name TEXT, data)", {}},
  };
  for (const auto& [sql, recovered] : cases) {
    SCOPED_TRACE(sql);
    // Clears the copy made by the previous case, so that the plain name ".damaged" is free again.
    fs::remove_all(folder.Path());
    fs::create_directories(folder.Path());
    EditDatabase(file, sql);
    const std::string foreign = *ReadFile(file);
    {
      SqlitePreferences preferences(file);
      for (const auto& [key, value] : recovered) EXPECT_EQ(preferences.GetString(key), value);
      // One value is committed and the next left to the destructor, so both ways of saving are
      // tried on the new table.
      preferences.SetString("added", "1");
      preferences.Commit();
      preferences.SetString("added", "2");
    }
    EXPECT_TRUE(ReadFile(file.string() + ".damaged") == foreign);
    const SqlitePreferences reopened(file);
    for (const auto& [key, value] : recovered) EXPECT_EQ(reopened.GetString(key), value);
    EXPECT_EQ(reopened.GetString("added"), "2");
    // Empties the log as well, so that each case has to produce its own line.
    EXPECT_THAT(std::exchange(logged, {}), Contains(HasSubstr("kept as preferences.db.damaged,")));
  }
}

TEST_F(PreferencesTest, AProcessKilledInMidWriteLeavesTheLastCommitWhole) {
  const std::string before(100'000, 'a');
  Store("save", before);
  Store("turn", "1");
  // Taken while no connection is open; the checks below compare it with the file as the kill left
  // it.
  const std::string bytesBefore = *ReadFile(file);

  // The limit picks the moment of the kill: while the journal is written, and at two points inside the database.
  for (const rlim_t bytes : {50'000, 200'000, 600'000}) {
    SCOPED_TRACE(bytes);
    // The limit and the kill hit only the child. The parent has no database open at this point, as
    // SQLite connections must not be carried across a fork.
    const pid_t child = fork();
    if (child == 0) {
      // SIGKILL cannot be caught, so no destructor or rollback gets to run, much as in a power cut
      // for the process.
      const FileSizeLimit limit(bytes, [](int) { raise(SIGKILL); });
      SqlitePreferences preferences(file);
      preferences.SetString("save", std::string(1'000'000, 'b'));
      preferences.SetString("turn", "2");
      preferences.Commit();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Had the limit not been reached, the child would have exited with 0 and the case would have
    // proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The file is a little over 100'000 bytes. A limit of 50'000 stops the child before it touches
    // the database, while 200'000 and 600'000 let it overwrite part of it.
    EXPECT_EQ(ReadFile(file) != bytesBefore, bytes > bytesBefore.size()) << "whether the database was half written";

    // Opening finds the journal left behind, and SQLite rolls the half-written database back to
    // the last commit.
    const SqlitePreferences preferences(file);
    EXPECT_TRUE(preferences.GetString("save") == before);
    EXPECT_EQ(preferences.GetString("turn"), "1");
  }
  EXPECT_THAT(logged, IsEmpty());
}

// A file of the game's own is never left empty, not even by the first commit, so an empty one is a lost store.
TEST_F(PreferencesTest, AnEmptyFileIsTakenForDamagedAndAFirstCommitNeverLeavesOne) {
  // Both limits are below the 20'000 bytes of the value, so the very first commit cannot finish.
  for (const rlim_t bytes : {100, 5'000}) {
    SCOPED_TRACE(bytes);
    const pid_t child = fork();
    if (child == 0) {
      const FileSizeLimit limit(bytes, [](int) { raise(SIGKILL); });
      SqlitePreferences preferences(file);
      preferences.SetString("save", std::string(20'000, 's'));
      preferences.Commit();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqlitePreferences preferences(file);
    EXPECT_EQ(preferences.DamagedCopy(), "");
    EXPECT_FALSE(preferences.HasKey("save"));
    preferences.SetString("save", "new");
    EXPECT_TRUE(preferences.Commit());
    EXPECT_EQ(SqlitePreferences(file).GetString("save"), "new");
    std::vector<fs::path> files(fs::directory_iterator(folder.Path()), fs::directory_iterator());
    // The file is alone in its folder: neither a journal nor any other remnant of the killed
    // commit is left.
    EXPECT_THAT(files, ElementsAre(file));
    // The next limit must again meet a folder without a store.
    fs::remove(file);
  }
  EXPECT_THAT(logged, IsEmpty());

  folder.Write("preferences.db", "");
  EXPECT_EQ(SqlitePreferences(file).DamagedCopy(), file.string() + ".damaged");
  EXPECT_THAT(logged, ElementsAre(HasSubstr("kept as preferences.db.damaged,")));
}

TEST_F(PreferencesTest, AFullDiskIsReportedOnceAndLosesNothing) {
  Store("save", "old");
  const std::string large(500'000, 'n');
  SqlitePreferences preferences(file);
  preferences.SetString("save", large);
  preferences.SetInt("added", 1);
  {
    // With the signal ignored, a write past the limit returns an error and the process lives on.
    const FileSizeLimit limit(100'000, SIG_IGN);
    // Both commits fail, but only one error is expected below, so repeated attempts do not flood
    // the log.
    EXPECT_FALSE(preferences.Commit());
    EXPECT_FALSE(preferences.Commit());
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be saved to " + file.string())));
  EXPECT_EQ(SqlitePreferences(file).GetString("save"), "old");
  EXPECT_FALSE(SqlitePreferences(file).HasKey("added"));

  // The same instance still holds both changes and can save them once there is room.
  EXPECT_TRUE(preferences.Commit());
  EXPECT_TRUE(SqlitePreferences(file).GetString("save") == large);
}

TEST_F(PreferencesTest, AReadOnlyFolderCanBeReadAndReportsWrites) {
  Store("save", "old");
  using enum fs::perms;
  fs::permissions(file, owner_read | group_read | others_read);
  // The folder has to be closed too, since SQLite creates its journal beside the database.
  fs::permissions(folder.Path(), all & ~(owner_write | group_write | others_write));
  const uid_t user = geteuid();
  constexpr uid_t kNobody = 65534;
  // Permission bits do not bind root, so the test gives up that identity for a while, or is
  // skipped if it cannot.
  if (user == 0 && seteuid(kNobody) != 0) GTEST_SKIP() << "root can write anywhere";
  {
    SqlitePreferences preferences(file);
    EXPECT_EQ(preferences.GetString("save"), "old");
    preferences.SetString("save", "new");
    EXPECT_FALSE(preferences.Commit());
    // The failed commit does not undo the change in memory, so the running game goes on with the
    // new value.
    EXPECT_EQ(preferences.GetString("save"), "new");
  }
  // The former user has to be back before the permissions are restored, and the folder must be
  // writable again to be cleaned up.
  ASSERT_EQ(seteuid(user), 0);
  fs::permissions(folder.Path(), owner_all);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("readonly")));
  EXPECT_EQ(SqlitePreferences(file).GetString("save"), "old");
}

TEST_F(PreferencesTest, EachDamagedFileIsKeptUnderANameOfItsOwn) {
  Store("save", std::string(50'000, 's'));
  const std::string sound = *ReadFile(file);
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  // Leaves a valid database whose expected table is missing, which is the first kind of damage.
  sqlite3_exec(database, "ALTER TABLE preferences RENAME TO other", nullptr, nullptr, nullptr);
  sqlite3_close(database);

  // The suffix counts up because the earlier copies stay in the folder. The third is a sound file
  // cut in half. The fourth has 64 bytes overwritten from offset 4096, so its header at the start
  // is intact and only the content is wrong.
  const std::pair<std::string, std::string> cases[] = {
      {".damaged", *ReadFile(file)},
      {".damaged2", "This is no database, though it is long enough to have the header of one."},
      {".damaged3", sound.substr(0, sound.size() / 2)},
      {".damaged4", std::string(sound).replace(4096, 64, 64, '\x7f')},
  };
  for (const auto& [suffix, bytes] : cases) {
    folder.Write("preferences.db", bytes);
    {
      const SqlitePreferences damaged(file);
      EXPECT_FALSE(damaged.HasKey("save")) << suffix;
      EXPECT_EQ(damaged.DamagedCopy(), file.string() + suffix);
    }
    EXPECT_THAT(logged, Contains(HasSubstr("kept as preferences.db" + suffix + ",")));
    // The replacement must be a working store, which then opens without being set aside in its
    // turn.
    Store("fresh", "start");
    const SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetString("fresh"), "start");
    EXPECT_EQ(reopened.DamagedCopy(), "");
  }
  // Checked after all cases, so a later copy that overwrote an earlier one would be noticed.
  for (const auto& [suffix, bytes] : cases) EXPECT_TRUE(ReadFile(file.string() + suffix) == bytes) << suffix;
}

TEST_F(PreferencesTest, AFileThatIsOnlyBusyIsNotTakenForDamaged) {
  Store("save", "old");
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  // Locks out other connections, even of the same process, until this one is closed.
  sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  // The constructor must throw here. Setting the file aside would take a sound store away from the
  // program that is using it.
  EXPECT_THAT([&] { SqlitePreferences{file}; },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("data folder " + folder.Path().string() + " locked"),
                                                      HasSubstr("Close that program"), HasSubstr("--data-dir"))));
  // Closing drops the open transaction and its lock, and the old value is found untouched.
  sqlite3_close(other);
  EXPECT_EQ(SqlitePreferences(file).GetString("save"), "old");
}

}  // namespace
}  // namespace platform
