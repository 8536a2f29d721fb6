#include "platform/desktop/desktop_host.h"

#include <sys/socket.h>
#include <sys/un.h>

#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/files.h"
#include "platform/desktop/machine.h"
#include "platform/desktop/secret_stores.h"
#include "platform/desktop/settings_file.h"
#include "platform/desktop/stand_ins/cloud_stand_in.h"
#include "support/engine_test.h"

namespace platform {
namespace {

using namespace testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class DesktopTest : public LogCheckedTest {
 protected:
  TempFolder folder;
};

TEST_F(DesktopTest, ASecondGameOnOneFolderIsRefusedUntilTheFirstEnds) {
  // Neither "new" nor "data" exists yet, so the host has to create both levels. The same options
  // are used for each host below, so all of them meet in one folder.
  const DesktopOptions options{.dataDir = folder.Path() / "new" / "data", .isolated = true};
  std::optional<DesktopHost> first(options);
  first->preferences->SetInt("level", 3);
  // The lambda builds a temporary host, so the constructor itself must throw while `first` is
  // still alive.
  EXPECT_THAT([&] { DesktopHost{options}; }, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
  // Ending the first host must both release the folder and put the level on disk, since the test
  // makes no explicit commit.
  first.reset();
  EXPECT_EQ(DesktopHost(options).preferences->GetInt("level"), 3);
}

TEST_F(DesktopTest, APathThatCannotServeIsNamed) {
  const fs::path file = folder.Write("file", "");
  // Builds a matcher for an error whose message contains the given path, so that a player can tell
  // which setting to change.
  const auto names = [](const fs::path& path) { return ThrowsMessage<std::runtime_error>(HasSubstr(path.string())); };
  // First a plain file stands where the data folder should be, then a configuration file is named
  // that does not exist.
  EXPECT_THAT([&] { DesktopHost({.dataDir = file, .isolated = true}); }, names(file));
  EXPECT_THAT([&] { DesktopHost({.configFile = folder.Path() / "none", .isolated = true}); },
              names(folder.Path() / "none"));
}

TEST_F(DesktopTest, DraftsThatADeathLeftBehindGoAtTheNextStartAndNothingElse) {
  // Two shapes of draft are covered: the name with ".draft-" and six characters, and the name with
  // a dot and six characters.
  const std::vector<std::string> drafts{"stand_ins/cloud.json.draft-a1B2c3", "stand_ins/cloud.json.Xy12z9",
                                        "secrets/refreshToken.draft-000000"};
  // These come close to a draft without being one: "other.abcdef" has six characters after the dot
  // but no known file before it, and "notes.draft-abc" has only three after the dash.
  const std::vector<std::string> kept{"stand_ins/cloud.json", "secrets/refreshToken", "preferences.db.damaged",
                                      "stand_ins/other.abcdef", "notes.draft-abc"};
  for (const std::string& name : kept) folder.Write(name, "kept");
  for (const std::string& name : drafts) folder.Write(name, "draft");
  DesktopHost host({.dataDir = folder.Path(), .isolated = true});
  for (const std::string& name : drafts) EXPECT_FALSE(fs::exists(folder.Path() / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;

  // A replacement must not leave a draft of its own. The folder then holds cloud.json and
  // other.abcdef, which makes 2 entries; a leftover would make 3.
  ReplaceFile(folder.Path() / "stand_ins" / "cloud.json", "new");
  EXPECT_EQ(ReadFile(folder.Path() / "stand_ins" / "cloud.json"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "stand_ins"), fs::directory_iterator()), 2);
}

TEST_F(DesktopTest, TheDeviceIdBelongsToTheDataFolder) {
  // The first reading of a fresh folder has to settle the id, and the second must find the same
  // one there. The temporary folder in the last check lives until the end of its statement, so it
  // exists while it is read.
  const std::string id = ReadFacts(folder.Path()).deviceId;
  EXPECT_EQ(ReadFacts(folder.Path()).deviceId, id);
  EXPECT_NE(ReadFacts(TempFolder().Path()).deviceId, id);
}

TEST_F(DesktopTest, ANotificationFiresOnceAtItsTimeUnlessCancelledOrReplaced) {
  DesktopHost host({.isolated = true});
  const std::int64_t now = host.clock->UnixSeconds();
  host.notifications->Schedule({1, "Game", "replaced", now + 5});
  // The same id 1 as the line before, so this entry takes the place of "replaced", although its
  // time is later.
  host.notifications->Schedule({1, "Game", "gift", now + 10});
  host.notifications->Schedule({2, "Game", "cancelled", now + 5});
  host.notifications->Cancel(2);
  // Each pair holds the seconds to advance and the lines expected so far, so the polls happen at
  // now + 9, now + 10 and now + 110. At 9 the replaced and the cancelled entry, both due at 5,
  // would have shown up. At 10 the gift is due to the second, and at 110 it must not have fired
  // again.
  for (const auto& [seconds, lines] : {std::pair(9, 0u), {1, 1u}, {100, 1u}}) {
    host.virtualClock->Advance(seconds);
    host.Poll();
    // `logged` is not emptied between rounds, so the size is a running total. With no lines,
    // `Each` holds trivially and the size alone decides.
    EXPECT_THAT(logged, AllOf(SizeIs(lines), Each(HasSubstr("gift"))));
  }
}

TEST(SettingsTest, TheExampleFileGivesEveryField) {
  const Settings settings = ParseSettings(*ReadFile(TestFile("../docs/config.example.json")), "example");
  // FieldsAre compares by position and needs one matcher per field, so adding or reordering a
  // field in the settings means changing this list and the example together.
  EXPECT_THAT(settings, FieldsAre("support@studio.example", StartsWith("https://studio.example"),
                                  FieldsAre("https://identity.example", "https://token.example",
                                            "http://localhost:8080", "my-project", "my-web-api-key"),
                                  FieldsAre("https://probe.example", "https://trace.example", "https://echo.example",
                                            "https://clock.example"),
                                  FieldsAre("my-game-id", "my-rewarded-unit", "my-interstitial-unit")));
}

TEST(SettingsTest, TheCloudsHostsMayServeUnderAPath) {
  const Settings settings = ParseSettings(R"({"cloud": {
      "identityHost": "http://127.0.0.1:9099/identitytoolkit.googleapis.com/",
      "tokenHost": "http://127.0.0.1:9099/securetoken.googleapis.com",
      "documentsHost": "firestore.example/base/v2..3/.../.x", "projectId": "demo", "apiKey": "key"}})",
                                          "my.json");
  EXPECT_THAT(settings.cloud, FieldsAre("http://127.0.0.1:9099/identitytoolkit.googleapis.com",
                                        "http://127.0.0.1:9099/securetoken.googleapis.com",
                                        "https://firestore.example/base/v2..3/.../.x", "demo", "key"));
}

TEST(SettingsTest, AMistakeGivesTheFileTheFieldAndWhatWasExpectedButNoValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\n\"cloud\": {\"apiKey\": \"SECRET}}", "my.json: line 2: expected valid JSON"},
      {"", "my.json: line 1: expected valid JSON"},
      {R"(["SECRET"])", "my.json: expected a map"},
      {R"({"supportMail": 3})", "my.json: supportMail: expected a text, found number"},
      {R"({"cloud": "SECRET"})", "my.json: cloud: expected a map, found string"},
      {R"({"cloud": {"apikey": "SECRET"}})", "my.json: cloud.apikey: expected one of the fields identityHost,"},
      {R"({"cloud": {"apiKey": "SECRET"}})", "my.json: cloud.identityHost: expected a value, as apiKey is set"},
      {R"({"network": {"probeHost": "a.example"}})", "my.json: network.traceHost: expected a value"},
      {R"({"network": {"clockHost": "ftp://a.example"}})", "my.json: network.clockHost: expected a host"},
      {R"({"network": {"clockHost": "a.example/v1?key=SECRET"}})", "my.json: network.clockHost: expected a host"},
      {R"({"network": {"clockHost": "http://"}})", "my.json: network.clockHost: expected a host"},
      {R"({"network": {"clockHost": "http://a.example/v1"}})", "my.json: network.clockHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http://a.example/v1?key=SECRET"}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http://a.example/#SECRET"}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http:///SECRET"}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http://a.example/v1//SECRET"}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http://a.example/v1%2FSECRET"}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http://a.example/SECRET/../v1"}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http://a.example/../SECRET"}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"cloud": {"tokenHost": "http://a.example/SECRET/.."}})", "my.json: cloud.tokenHost: expected a host"},
      {R"({"posterUrl": "javascript:top.location='SECRET'"})", "my.json: posterUrl: expected an http, https or market"},
      {R"({"posterUrl": "file:///home/SECRET"})", "my.json: posterUrl: expected an http, https or market"},
      {R"({"posterUrl": "https:"})", "my.json: posterUrl: expected an http, https or market"},
      {R"({"posterUrl": "https://a.example/SECRET page"})", "my.json: posterUrl: expected an http, https or market"},
      {R"({"posterUrl": "https://a.example/\nSECRET"})", "my.json: posterUrl: expected an http, https or market"},
  };
  for (const auto& mistake : cases) {
    // Only the start is compared, so a message may go on with further help, but the value must not
    // appear anywhere in it.
    EXPECT_THAT([&] { ParseSettings(mistake.first, "my.json"); },
                ThrowsMessage<std::runtime_error>(AllOf(StartsWith(mistake.second), Not(HasSubstr("SECRET")))));
  }
}

TEST(SettingsTest, ThePosterOpensOnlyAWebOrStorePage) {
  // The upper-case scheme must be accepted and come back unchanged, since the parsed address is
  // compared with the very text that went in.
  for (const char* page : {"http://a.example/x?y=1#z", "HTTPS://a.example", "market://details?id=org.example.b"}) {
    // Doubled braces come out of fmt as single ones, so the file reads {"posterUrl": "..."}.
    EXPECT_EQ(ParseSettings(fmt::format(R"({{"posterUrl": "{}"}})", page), "my.json").posterUrl, page);
  }
}

TEST(SettingsTest, AFileThatNestsTooDeepIsRefusedAndSaysSo) {
  // 65 is the first depth past the limit of 64. The large depths would exhaust the stack of a
  // parser that recursed once per level without counting.
  for (const int depth : {65, 50'000, 200'000}) {
    std::string nested;
    // For depth 65 this opens 64 maps, the "{}" below is the 65th, and 64 braces close the rest,
    // so the text is valid JSON and nesting is its only mistake.
    for (int level = 1; level < depth; ++level) nested += R"({"cloud": )";
    nested += "{}" + std::string(depth - 1, '}');
    // The second text wraps the first in one more map, so the depths tried are odd and even alike.
    for (const std::string& file : {nested, R"({"cloud": )" + nested + "}"}) {
      EXPECT_THAT([&] { ParseSettings(file, "my.json"); },
                  ThrowsMessage<std::runtime_error>(StrEq("my.json: expected at most 64 levels of nesting")));
    }
  }
}

/// Keeps a secret with the session bus at `address`, in a process of its own: the library remembers its bus.
[[noreturn]] void KeepASecretOn(const std::string& address, const fs::path& folder) {
  // Has to come before the secrets are built, because the bus address is read from the
  // environment.
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  // If a call hangs, SIGALRM ends the process after 30 seconds. That is death by a signal and not
  // an exit with 0, so the test fails instead of waiting forever.
  alarm(30);
  KeyringSecrets secrets(folder, 200ms);
  // The exit code is the only result the parent sees. The order matters: nothing may be stored at
  // first, then storing must succeed, then the value must come back. `_exit` skips the exit
  // handlers and static destructors of the process.
  _exit(!secrets.Get("token") && secrets.Set("token", "abc") && secrets.Get("token") == "abc" ? 0 : 1);
}

TEST_F(DesktopTest, WithASilentOrMissingKeyringASecretGoesToAPrivateFile) {
  // The socket listens but nobody accepts or answers. The kernel completes connections from the
  // backlog, so a client connects and then waits for a reply that does not come.
  const FileDescriptor silentBus(socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address{.sun_family = AF_UNIX};
  (folder.Path() / "silent").string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(silentBus.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(silentBus.Get(), 4), 0);

  const fs::path secrets = folder.Path() / "secrets";
  // "missing" has no socket behind it, so connecting fails at once, whereas "silent" fails only by
  // waiting.
  for (const char* bus : {"silent", "missing"}) {
    // The child process ends with its memory, so what the checks below find can only have come
    // from the disk.
    EXPECT_EXIT(KeepASecretOn("unix:path=" + (folder.Path() / bus).string(), secrets), ExitedWithCode(0), "") << bus;
    EXPECT_EQ(fs::status(secrets / "token.secret").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileSecrets(secrets).Get("token"), "abc");
    // Empties the folder for the next bus, whose child expects its first Get to find nothing.
    FileSecrets(secrets).Delete("token");
    EXPECT_TRUE(fs::is_empty(secrets));
  }
}

class CloudStandInTest : public DesktopTest {
 protected:
  /// Each request meets a new stand-in, so whatever is remembered comes from the file.
  HttpResponse Ask(HttpMethod method, const std::string& target, std::string body = {}, std::string token = {}) {
    const std::string url = std::string(CloudStandIn::kHost) + target;
    return CloudStandIn(clock, folder.Path() / "cloud.json")
        .Answer({method, url, {{"Authorization", "Bearer " + token}}, std::move(body)});
  }

  engine::Data SignUp() { return engine::Data::Parse(Ask(HttpMethod::Post, "/v1/accounts:signUp?key=k").body, ""); }

  // Returns only the status, which is enough to tell an accepted token (200) from the two kinds of
  // refusal, 400 and 403.
  int Refresh(const std::string& token) {
    return Ask(HttpMethod::Post, "/v1/token?key=k", "grant_type=refresh_token&refresh_token=" + token).status;
  }

  VirtualClock clock;
};

TEST_F(CloudStandInTest, KeepsEachPlayersDocumentAndRefusesASecondAvatarId) {
  const engine::Data player = SignUp();
  const std::string token = player["idToken"].Text();
  const std::string document = "/v1/projects/p/databases/(default)/documents/players/" + player["localId"].Text();
  // The body carries two fields but the mask names only one. "unmasked" must therefore be missing
  // from the document read back at the end.
  const auto write = [&](const std::string& field, int value) {
    const std::string body = fmt::format(R"({{"fields": {{"{}": {}, "unmasked": 0}}}})", field, value);
    return Ask(HttpMethod::Patch, document + "?updateMask.fieldPaths=" + field, body, token).status;
  };
  // Signing up alone creates no document; the first write does.
  EXPECT_EQ(Ask(HttpMethod::Get, document, "", token).status, 404);
  EXPECT_EQ(write("avatarId", 7), 200);
  EXPECT_EQ(write("xp", 1), 200);
  // The avatar id is already 7, so another one is refused, while the write of xp before it was
  // merged into the document.
  EXPECT_EQ(write("avatarId", 8), 403);
  EXPECT_EQ(Ask(HttpMethod::Get, document, "", token).body, R"({"fields":{"avatarId":7,"xp":1}})");
  // A second player's valid token does not open the first player's document.
  EXPECT_EQ(Ask(HttpMethod::Get, document, "", SignUp()["idToken"].Text()).status, 403);
}

TEST_F(CloudStandInTest, DisownsOnlyItsOwnTokens) {
  const std::string token = SignUp()["refreshToken"].Text();
  EXPECT_EQ(Refresh(token), 200);
  EXPECT_EQ(Refresh("from-a-real-service"), 403);

  folder.Write("cloud.json", "{broken");
  EXPECT_EQ(Refresh(token), 400);
  EXPECT_EQ(ReadFile(folder.Path() / "cloud.json.damaged"), "{broken");
}

}  // namespace
}  // namespace platform
