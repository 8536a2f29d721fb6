/*
 * Runs the Firebase sync service against a loopback HTTP server and checks the requests it sends,
 * what it stores and what it logs. The fixture writes a config that points the hosts at that
 * server, and StartGame then builds a context with the HTTP layer wrapped so that requests in
 * flight can be counted. A test calls the service, lets Settle run frames until nothing is out,
 * and reads the new requests through Sent. Calling StartGame again plays a later launch, with the
 * stored identity kept. When a test of this fixture ends, its log is searched for secrets.
 */
#include <chrono>
#include <future>
#include <set>
#include <thread>

#include "game/core/startup/onboarding_tracker.h"
#include "game/model/player/player_model.h"
#include "game/model/save/base64.h"
#include "game/services/cloud/firebase_sync_service.h"
#include "platform/desktop/secret_stores.h"
#include "support/loopback_server.h"
#include "tests/game/services/services_test.h"

namespace game {
namespace {

using namespace testing;
using Request = LoopbackServer::Request;
using Answer = LoopbackServer::Answer;
using Submitted = std::pair<bool, std::string>;

const std::string kPlayers = "/v1/projects/demo/databases/(default)/documents/players/";
const std::string kSignUp = "/v1/accounts:signUp?key=SECRET-KEY";
const std::string kRefresh = "/v1/token?key=SECRET-KEY";

/// Passes requests on to curl or the stand-in, counts those that are out, and keeps every token the answers issue.
class WatchedHttp : public platform::IHttp {
 public:
  WatchedHttp(std::shared_ptr<platform::IHttp> real, std::shared_ptr<std::set<std::string>> issued)
      : _real(std::move(real)), _issued(std::move(issued)) {}

  void Send(platform::HttpRequest request, std::function<void(platform::HttpResponse)> done) override {
    // Recorded before `impatient` shortens it, so the tests see the time-out that the service
    // chose.
    timeouts.push_back(request.timeoutSeconds);
    urls.push_back(request.url);
    // Lets a server that hangs fail after a fifth of a second instead of the service's full
    // time-out.
    if (impatient) request.timeoutSeconds = 0.2f;
    ++out;
    _real->Send(std::move(request), [this, done](platform::HttpResponse answer) {
      // The count drops before `done` runs. If `done` sends the next request, it raises the count
      // again within this same call, so Settle does not take the gap for the end.
      --out;
      KeepTokens(answer.body);
      done(std::move(answer));
    });
  }
  void Poll() override { _real->Poll(); }

  int out = 0;
  std::vector<float> timeouts;
  std::vector<std::string> urls;
  bool impatient = false;

 private:
  void KeepTokens(std::string_view body) {
    try {
      const Data answer = Data::Parse(body, "answer");
      // Sign-up answers spell the names in camel case, refresh answers with underscores.
      for (const char* name : {"idToken", "refreshToken", "id_token", "refresh_token"}) {
        // An empty token is left out because it would be found in every log line and fail the
        // check in the fixture's destructor.
        if (answer[name].IsText() && !answer[name].Text().empty()) _issued->insert(answer[name].Text());
      }
    } catch (const ContentError&) {
      // Not an answer that issues anything.
    }
  }

  std::shared_ptr<platform::IHttp> _real;
  // Shared with the fixture, so the tokens of earlier launches are still known after StartGame has
  // replaced this wrapper.
  std::shared_ptr<std::set<std::string>> _issued;
};

Answer Healthy(const Request& request) {
  if (request.target == kSignUp) {
    return {200, R"({"localId": "uid1", "idToken": "SECRET-ID", "refreshToken": "SECRET+R/1", "expiresIn": "3600"})"};
  }
  if (request.target == kRefresh) {
    // The lifetime "x" is not a number, so the service has to fall back on one of its own. The
    // refresh test shows that this is an hour, less the margin.
    return {200, R"({"user_id": "uid1", "id_token": "SECRET-ID2", "refresh_token": "SECRET-R2", "expires_in": "x"})"};
  }
  if (request.target == "/cdn-cgi/trace") return {200, "h=trace\nsip=no\nip=203.0.113.7\r\nts=1\n"};
  // A read finds no document, as for a new player, while writes succeed.
  return {request.method == "GET" ? 404 : 200, "{}"};
}

class CloudTest : public ServicesTest {
 protected:
  CloudTest() {
    // Doubled braces are literal ones for fmt. The documents host ends in a slash here, yet the
    // expected targets begin with a single one, so the service must drop it.
    options.session.host.configFile = dataFolder.Write("config.json", fmt::format(R"({{
        "cloud": {{"identityHost": "{0}", "tokenHost": "{0}", "documentsHost": "{0}/", "projectId": "demo",
                   "apiKey": "SECRET-KEY"}},
        "network": {{"probeHost": "{0}", "traceHost": "{0}", "addressEchoHost": "{0}"}}}})",
                                                                                  server.Host()));
    StartGame();
  }

  // The key and the tokens the tests choose all carry the marker; the tokens the stand-in issues are looked for one
  // by one.
  ~CloudTest() override {
    EXPECT_THAT(logged, Each(Not(HasSubstr("SECRET"))));
    for (const std::string& token : *issued) EXPECT_THAT(logged, Each(Not(HasSubstr(token))));
  }

  void StartGame() {
    // Lets go of the old wrapper before the context it belonged to is replaced.
    http.reset();
    StartContext();
    // StartContext comes first because its transport is the one wrapped here. The service is bound
    // after that, so that its requests pass through the wrapper.
    Desktop().http = http = std::make_shared<WatchedHttp>(Desktop().http, issued);
    auto& model = Bind<PlayerModel, IPlayerModel>();
    model.Settings = std::make_shared<SettingsVo>(SettingsVo{.UserId = 77});
    model.Player = player;
    cloud = &Bind<FirebaseSyncService, IFirebaseSyncService>();
  }

  /// Runs frames that take no game time until every request has been answered.
  void Settle() {
    constexpr int kFramesBetweenRequests = 4;
    // Four frames in a row with nothing out count as settled, since a follow-up request may start
    // a few frames after an answer. Any request in flight sets the count back to 0. With a server
    // that hangs, this lasts until the request times out, so such tests set `impatient` or do not
    // call Settle.
    for (int quiet = 0; quiet<kFramesBetweenRequests; quiet = http->out> 0 ? 0 : quiet + 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // A frame of length 0 leaves the delay of a pending upload where it is.
      Driver().session.Frame(0);
    }
  }

  /// Settles, and gives the requests since the last call.
  std::vector<Request> Sent() {
    Settle();
    const std::vector<Request> all = server.Requests();
    // The server lists its requests from the start, so `_seen` marks where the last call stopped:
    // with 4 seen and 6 listed, entries 4 and 5 are returned.
    return {all.begin() + std::exchange(_seen, all.size()), all.end()};
  }

  /// From now on, requests whose target starts so get this answer, and the rest a healthy one.
  void Answering(const std::string& target, const Answer& answer) {
    server.SetHandler(
        [=](const Request& request) { return request.target.starts_with(target) ? answer : Healthy(request); });
  }

  void SignIn() {
    // Reading the avatar id needs an identity, so this signs up. Sent then discards those
    // requests, and the test's own counting starts from none.
    cloud->RefreshAvatarId({});
    Sent();
  }

  Submitted Submit(std::int64_t id) {
    std::optional<Submitted> result;
    cloud->SubmitAvatarId(id, [&](bool success, const std::string& code) { result = {success, code}; });
    Settle();
    // Throws if the callback has not run by the time everything has settled, so a lost answer
    // fails the test.
    return result.value();
  }

  ResultVo& AddResult(int levelId, int star) {
    // The reference stays good when more results are added: the vector moves the shared pointers,
    // not the objects.
    return *player->Results.emplace_back(std::make_shared<ResultVo>(900, star, star > 0, levelId, 2, ""));
  }

  platform::IPreferences& Preferences() { return *Desktop().preferences; }
  std::optional<std::string> RefreshToken() { return Desktop().secrets->Get(platform::kRefreshTokenSecret); }

  static Matcher<Request> To(const std::string& method, const std::string& target) {
    // Only the start of the target is compared. "uid1?" thus matches a write to that document with
    // any mask, but not one to "uid10".
    return FieldsAre(method, StartsWith(target), _, _);
  }
  static Data FieldsOf(const Request& write) { return Data::Parse(write.body, "request")["fields"]; }

  LoopbackServer server{Healthy};
  /// Every token an answer has issued in this test.
  std::shared_ptr<std::set<std::string>> issued = std::make_shared<std::set<std::string>>();
  std::shared_ptr<WatchedHttp> http;
  std::shared_ptr<PlayerVo> player = std::make_shared<PlayerVo>(PlayerVo{.Name = "Ça \"va\"", .Level = 3, .Xp = 12.5f});
  IFirebaseSyncService* cloud = nullptr;

 private:
  std::size_t _seen = 0;
};

// Level 2 has two results but must be sent as one entry, with 3 stars. The times are set on the
// second of them only; the entry of level 1 has none and leaves those fields out.
TEST_F(CloudTest, AFirstLaunchSignsUpReadsAndWritesTheProfileUnderAMask) {
  AddResult(2, 1);
  AddResult(1, 0);
  ResultVo& replay = AddResult(2, 3);
  // One second short of a day, so it must come out as 23:59:59 on 1 January 1970.
  replay.LastPlayedAt = 86'399;
  replay.BestTimeSeconds = 41;
  OnboardingTracker::Step(OnboardingTracker::Lobby);
  OnboardingTracker::CountLaunch(true);
  cloud->InitAndFetch();

  const std::vector<Request> sent = Sent();
  const auto json = Contains(Pair("Content-Type", "application/json"));
  const auto bearer = Contains(Pair("Authorization", "Bearer SECRET-ID"));
  // A write under a mask changes the named fields only. The avatar id is not among them, so
  // uploading the profile does not wipe it.
  std::string mask;
  for (const char* field : {"deviceId", "platform", "appVersion", "deviceModel", "osVersion", "gameUserId",
                            "playerName", "playerLevel", "xp", "results", "updatedAt", "lastIp", "onboarding"}) {
    mask += fmt::format("{}updateMask.fieldPaths={}", mask.empty() ? '?' : '&', field);
  }
  // The order matters: the address goes into the profile, and both document requests carry the id
  // token that the sign-up issued.
  ASSERT_THAT(sent, ElementsAre(FieldsAre("GET", "/cdn-cgi/trace", Not(Contains(Key("Authorization"))), ""),
                                FieldsAre("POST", kSignUp, json, R"({"returnSecureToken":true})"),
                                FieldsAre("GET", kPlayers + "uid1", bearer, ""),
                                FieldsAre("PATCH", kPlayers + "uid1" + mask, AllOf(json, bearer), _)));
  EXPECT_THAT(http->timeouts, ElementsAre(10, 20, 20, 20));

  const Data expected = Data::Parse(R"({"fields": {
      "deviceId": {"stringValue": "00000000-0000-4000-8000-000000000001"}, "platform": {"stringValue": "android"},
      "appVersion": {"stringValue": ")" +
                                        Desktop().application->Facts().version + R"("},
      "deviceModel": {"stringValue": "Test device"}, "osVersion": {"stringValue": "Linux"},
      "gameUserId": {"integerValue": "77"}, "playerName": {"stringValue": "Ça \"va\""},
      "playerLevel": {"integerValue": "3"}, "xp": {"doubleValue": 12.5},
      "results": {"mapValue": {"fields": {
        "2": {"mapValue": {"fields": {"star": {"integerValue": "3"}, "score": {"integerValue": "900"},
              "completed": {"booleanValue": true}, "medals": {"integerValue": "2"}, "plays": {"integerValue": "0"},
              "lastPlayedAt": {"timestampValue": "1970-01-01T23:59:59Z"}, "bestTimeSeconds": {"integerValue": "41"}}}},
        "1": {"mapValue": {"fields": {"star": {"integerValue": "0"}, "score": {"integerValue": "900"},
              "completed": {"booleanValue": false}, "medals": {"integerValue": "2"}, "plays": {"integerValue": "0"}}}}
      }}},
      "updatedAt": {"timestampValue": "2026-01-01T12:00:00Z"}, "lastIp": {"stringValue": "203.0.113.7"},
      "onboarding": {"mapValue": {"fields": {"lobby": {"integerValue": "1767268800"}, "launches": {"integerValue": "1"},
        "lastLaunchAt": {"integerValue": "1767268800"}, "furthestStep": {"stringValue": "lobby"}}}}}})",
                                    "expected");
  // The bodies are compared as text, so the order of the fields counts as well. Parsing and
  // dumping the expected text only removes its layout.
  EXPECT_EQ(sent.back().body, expected.Dump());
  EXPECT_EQ(cloud->Uid(), "uid1");
}

TEST_F(CloudTest, WithoutAnAddressOnTheTracePageTheEchoIsAsked) {
  // The trace page answers but has no ip line. The echo at "/" is asked instead, and the blanks
  // around its answer are trimmed.
  server.SetHandler([](const Request& request) -> Answer {
    if (request.target == "/cdn-cgi/trace") return {200, "h=trace\n"};
    return request.target == "/" ? Answer{200, " 198.51.100.2\n"} : Healthy(request);
  });
  cloud->InitAndFetch();
  EXPECT_EQ(FieldsOf(Sent().back())["lastIp"]["stringValue"].Text(), "198.51.100.2");
}

TEST_F(CloudTest, ALaterLaunchRefreshesOnceForAllCallersAndAgainShortlyBeforeTheTokenExpires) {
  SignIn();
  StartGame();
  // Two calls in one frame share a single refresh, and each then makes its own write. The plus and
  // the slash of the token have to be escaped, since a bare plus in a form means a space.
  cloud->SyncProfileNow();
  cloud->SyncProfileNow();
  const auto write = FieldsAre("PATCH", _, Contains(Pair("Authorization", "Bearer SECRET-ID2")), _);
  EXPECT_THAT(Sent(), ElementsAre(FieldsAre("POST", kRefresh,
                                            Contains(Pair("Content-Type", "application/x-www-form-urlencoded")),
                                            "grant_type=refresh_token&refresh_token=SECRET%2BR%2F1"),
                                  write, write));
  EXPECT_EQ(RefreshToken(), "SECRET-R2");

  // The token counts as good for 3600 seconds and is renewed 300 before the end: at 3299 it is
  // still used, and one second later it is refreshed first.
  Drive("clock +3299");
  cloud->SyncProfileNow();
  EXPECT_THAT(Sent(), ElementsAre(write));
  Drive("clock +1");
  cloud->SyncProfileNow();
  EXPECT_THAT(Sent(), ElementsAre(To("POST", kRefresh), write));
}

TEST_F(CloudTest, ATokenOfAnEarlierVersionMovesToProtectedStorage) {
  // The refresh must send this token, remove it from the preferences and put the token from the
  // answer into the secret store.
  Preferences().SetString("FirebaseRefreshToken", "SECRET-OLD");
  cloud->RefreshAvatarId({});
  EXPECT_THAT(Sent().front().body, EndsWith("=SECRET-OLD"));
  EXPECT_FALSE(Preferences().HasKey("FirebaseRefreshToken"));
  EXPECT_EQ(RefreshToken(), "SECRET-R2");
}

TEST_F(CloudTest, OnlyARefreshRefusedWith400CostsTheIdentity) {
  Preferences().SetString("FirebaseUid", "old");
  Desktop().secrets->Set(platform::kRefreshTokenSecret, "SECRET-OLD");
  // Refusals, answers that cannot be read, one without a refresh token, one with ".." for a user
  // id, and silence. None proves that the stored token is dead, so the uid and the token must
  // survive each of them.
  const Answer failures[] = {
      {403, "SECRET-OLD is refused"},
      {500},
      {200, "<html>SECRET</html>"},
      {200, R"({"id_token": "SECRET"})"},
      {200, R"({"user_id": "..", "id_token": "SECRET", "refresh_token": "SECRET"})"},
      {.hang = true},
  };
  for (const Answer& failure : failures) {
    Answering(kRefresh, failure);
    http->impatient = failure.hang;
    EXPECT_EQ(Submit(1), Submitted(false, "network"));
    EXPECT_THAT(Sent(), ElementsAre(To("POST", kRefresh)));
    // The line gives the HTTP status even when a 200 was unusable, and 0 when no answer came.
    EXPECT_THAT(logged.back(),
                StartsWith(fmt::format("Firebase token refresh failed: {} ", failure.hang ? 0 : failure.status)));
    EXPECT_EQ(cloud->Uid(), "old");
    EXPECT_EQ(RefreshToken(), "SECRET-OLD");
  }

  http->impatient = false;
  // A 400 does condemn the token: the service signs up anew, and the waiting upload goes to the
  // new uid.
  Answering(kRefresh, {400});
  cloud->SyncProfileNow();
  EXPECT_THAT(Sent(), ElementsAre(To("POST", kRefresh), To("POST", kSignUp), To("PATCH", kPlayers + "uid1?")));
}

// Each backend issues its own tokens, for documents of its own database: the backend is its hosts and its project.
TEST_F(CloudTest, AnIdentityStaysWithTheBackendThatIssuedItAndItsTokenGoesNowhereElse) {
  LoopbackServer other{Healthy};
  // The network hosts stay on `server` whichever backend is chosen. Preferences and secrets are
  // not cleared, so the service itself must tell whose identity it holds.
  const auto useBackend = [this](const LoopbackServer& backend, std::string_view project) {
    options.session.host.configFile =
        dataFolder.Write("config.json", fmt::format(R"({{
        "cloud": {{"identityHost": "{0}", "tokenHost": "{0}", "documentsHost": "{0}", "projectId": "{1}",
                   "apiKey": "SECRET-KEY"}},
        "network": {{"probeHost": "{2}", "traceHost": "{2}", "addressEchoHost": "{2}"}}}})",
                                                    backend.Host(), project, server.Host()));
    StartGame();
  };
  // Like Sent, but with a counter for each server, since two are in use here.
  const auto requestsTo = [&](const LoopbackServer& backend, std::size_t& seen) {
    Settle();
    const std::vector<Request> all = backend.Requests();
    return std::vector<Request>(all.begin() + std::exchange(seen, all.size()), all.end());
  };
  std::size_t seenHere = 0, seenThere = 0;

  // The stand-in first, as a game started with no settings has it.
  options.session.host.configFile = dataFolder.Write("config.json", "{}");
  StartGame();
  cloud->SyncProfileNow();
  Settle();
  const std::string standInUid = cloud->Uid();
  ASSERT_FALSE(standInUid.empty());

  useBackend(server, "demo");
  cloud->SyncProfileNow();
  EXPECT_THAT(requestsTo(server, seenHere), ElementsAre(To("POST", kSignUp), To("PATCH", kPlayers + "uid1?")));
  EXPECT_EQ(cloud->Uid(), "uid1");

  // Back at the same backend the identity is kept.
  useBackend(server, "demo");
  cloud->SyncProfileNow();
  EXPECT_THAT(requestsTo(server, seenHere), ElementsAre(To("POST", kRefresh), To("PATCH", kPlayers + "uid1?")));

  useBackend(other, "demo");
  cloud->SyncProfileNow();
  EXPECT_THAT(requestsTo(other, seenThere), ElementsAre(To("POST", kSignUp), To("PATCH", kPlayers + "uid1?")));
  // After the switch the first server gets nothing, not even a refresh with the token it issued
  // itself.
  EXPECT_THAT(requestsTo(server, seenHere), IsEmpty());

  // The same host with another project counts as another backend, so there is a new sign-up and no
  // refresh.
  useBackend(other, "another");
  cloud->SyncProfileNow();
  EXPECT_THAT(requestsTo(other, seenThere),
              ElementsAre(To("POST", kSignUp),
                          To("PATCH", "/v1/projects/another/databases/(default)/documents/players/uid1?")));
  for (const Request& request : server.Requests()) {
    EXPECT_THAT(request.body, Not(HasSubstr("stand-in"))) << request.target;
  }
}

TEST_F(CloudTest, ALockedKeyringDoesNotCostTheIdentity) {
  struct Locked : platform::FileSecrets {
    using FileSecrets::FileSecrets;
    // With a store that reports itself silent, a missing token proves nothing. The service must
    // then send nothing at all, for a sign-up would replace the player.
    bool IsSilent() const override { return true; }
  };
  Desktop().secrets = std::make_shared<Locked>(dataFolder.Path());
  Preferences().SetString("FirebaseUid", "old");
  cloud->SyncProfileNow();
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(cloud->Uid(), "old");
}

// Where the protected storage takes nothing, the token of an earlier version stays where it was: with no token at
// all, the next launch would make a new player.
TEST_F(CloudTest, ATokenThatTheProtectedStorageRefusesStaysWhereItWas) {
  struct Refusing : platform::FileSecrets {
    using FileSecrets::FileSecrets;
    // The refresh works and brings a new token, but that cannot be stored either, so the old one
    // must stay in the preferences.
    bool Set(std::string_view, std::string_view) override { return false; }
  };
  Desktop().secrets = std::make_shared<Refusing>(dataFolder.Path());
  Preferences().SetString("FirebaseRefreshToken", "SECRET-OLD");
  cloud->RefreshAvatarId({});
  ASSERT_THAT(Sent().front().body, EndsWith("=SECRET-OLD"));
  EXPECT_EQ(Preferences().GetString("FirebaseRefreshToken"), "SECRET-OLD");
}

// The database knows no day after the last of the year 9999 and refuses a write that names one, so a time beyond it
// (a save from elsewhere) is sent as that day, and the profile is still stored.
TEST_F(CloudTest, ATimeBeyondTheDatabasesLastDayIsSentAsThatDay) {
  // Some 9,500 years after 1970, well past the last day that can be sent.
  AddResult(1, 1).LastPlayedAt = 300'000'000'000;
  cloud->SyncProfileNow();
  const std::vector<Request> sent = Sent();
  ASSERT_THAT(sent, Contains(To("PATCH", kPlayers)));
  const Data result = FieldsOf(sent.back())["results"]["mapValue"]["fields"]["1"]["mapValue"]["fields"];
  EXPECT_EQ(result["lastPlayedAt"]["timestampValue"].Text(), "9999-12-31T23:59:59Z");
}

// A read that a user reset overtakes answers for the player who has gone.
TEST_F(CloudTest, AReadThatAResetOvertookLeavesTheNewPlayersAvatarAlone) {
  SignIn();
  std::promise<void> release;
  // Holds back the answer to the read until the test releases it. The future is shared because the
  // handler must be copyable.
  server.SetHandler([answered = release.get_future().share()](const Request& request) {
    if (request.method != "GET" || !request.target.starts_with(kPlayers)) return Healthy(request);
    answered.wait();
    return Answer{200, R"({"fields": {"avatarId": {"integerValue": "7"}}})"};
  });
  cloud->RefreshAvatarId({});
  // Settle would not return while the read is held back, so a fixed number of frames lets it reach
  // the server.
  for (int frame = 0; frame < 200; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Driver().session.Frame(0);
  }
  Preferences().DeleteAll();
  Desktop().secrets->Delete(platform::kRefreshTokenSecret);
  // The reset is complete before the answer is let go; Settle could not finish without this.
  release.set_value();
  Settle();
  EXPECT_FALSE(cloud->HasAvatarId());
}

TEST_F(CloudTest, TheUidCannotLeaveTheCollection) {
  // The slashes, the question mark and the hash must be escaped, which keeps the uid a single
  // segment of the path. The dots may stay, as without a slash they lead nowhere.
  Answering(kSignUp, {200, R"({"localId": "../admins/a?x#", "idToken": "SECRET-I", "refreshToken": "SECRET-R"})"});
  cloud->RefreshAvatarId({});
  EXPECT_EQ(Sent().back().target, kPlayers + "..%2Fadmins%2Fa%3Fx%23");
}

TEST_F(CloudTest, AUserResetBringsANewIdentityEvenDuringARefresh) {
  const auto reset = [this] {
    Preferences().DeleteAll();
    Desktop().secrets->Delete(platform::kRefreshTokenSecret);
  };
  SignIn();
  Answering(kSignUp, {200, R"({"localId": "uid2", "idToken": "SECRET-I2", "refreshToken": "SECRET-R3"})"});
  // The id token from SignIn has not expired yet, but it belongs to the player who is gone, so a
  // sign-up has to follow.
  reset();
  cloud->SyncProfileNow();
  EXPECT_THAT(Sent(), ElementsAre(To("POST", kSignUp), To("PATCH", kPlayers + "uid2?")));

  // The token is now out of date, so the next call starts a refresh, and the reset comes before
  // its answer. That answer names uid1; the write to uid2 shows that it was dropped in favour of a
  // new sign-up.
  Drive("clock +3600");
  cloud->SyncProfileNow();
  reset();
  EXPECT_THAT(Sent(), ElementsAre(To("POST", kRefresh), To("POST", kSignUp), To("PATCH", kPlayers + "uid2?")));
}

TEST_F(CloudTest, ABurstOfSavesGivesOneUploadAtOnceAndOneTwentySecondsLater) {
  SignIn();
  // The delay between uploads must run on while the game is paused.
  Time::SetScale(0);
  cloud->SyncProfile();
  EXPECT_THAT(Sent(), SizeIs(1));
  // The saves come 5, 10 and 15 seconds after the first upload. Nothing is sent at 19.9 seconds,
  // and a single upload at 20.1.
  for (const int level : {4, 5, 6}) {
    Pass(5);
    player->Level = level;
    cloud->SyncProfile();
  }
  Pass(4.9);
  EXPECT_THAT(Sent(), IsEmpty());
  // Changed without another SyncProfile, yet level 7 is what arrives: the profile is read when it
  // is sent, not when it is asked for.
  player->Level = 7;
  Pass(0.2);
  const std::vector<Request> merged = Sent();
  ASSERT_THAT(merged, SizeIs(1));
  EXPECT_EQ(FieldsOf(merged[0])["playerLevel"]["integerValue"].Text(), "7");
  Pass(60);
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(CloudTest, AReadChangesTheStoredAvatarIdOnlyWhenTheServerIsClear) {
  SignIn();
  // The answer, then whether an id is stored afterwards, and which. The first id is 2^53 + 1,
  // which a double would round. A field that cannot be read gives 0, while a missing field or
  // document clears the id. The other answers leave the 5 in place, among them one nested 50,000
  // deep, which the parser must refuse.
  const std::tuple<Answer, bool, std::int64_t> cases[] = {
      {{200, R"({"fields": {"avatarId": {"integerValue": "9007199254740993"}}})"}, true, 9'007'199'254'740'993},
      {{200, R"({"fields": {"avatarId": {"integerValue": "12x"}}})"}, true, 0},
      {{200, R"({"fields": {}})"}, false, 0},
      {{404}, false, 0},
      {{403}, true, 5},
      {{.hang = true}, true, 5},
      {{200, std::string(50'000, '[') + std::string(50'000, ']')}, true, 5},
      {{200, "<html>"}, true, 5},
  };
  for (const auto& [answer, has, id] : cases) {
    Preferences().SetString("FirebaseAvatarId", "5");
    Answering(kPlayers, answer);
    http->impatient = answer.hang;
    // Made anew in each round, so its end checks that the callback ran exactly once for this
    // answer.
    MockFunction<void(bool, std::int64_t)> done;
    EXPECT_CALL(done, Call(has, id));
    cloud->RefreshAvatarId(done.AsStdFunction());
    Settle();
  }
  EXPECT_EQ(http->timeouts.back(), 15);
  EXPECT_THAT(logged, Contains("Firebase profile parse failed: the player's document: expected at most 64 levels of "
                               "nesting"));
  EXPECT_THAT(logged.back(), StartsWith("Firebase profile parse failed: "));
}

TEST_F(CloudTest, AnAvatarIdIsStoredOnlyOnceTheBadgeIsUnlockedAndTheWriteAccepted) {
  SignIn();
  AddResult(31, 3);
  // A result without stars does not unlock the badge, so the request is refused before anything is
  // sent. The later result with one star does unlock it.
  AddResult(32, 0);
  EXPECT_EQ(Submit(42), Submitted(false, "locked"));
  EXPECT_THAT(Sent(), IsEmpty());

  AddResult(32, 1);
  // Only a 403 is reported as "denied". The 401 quotes the id token, which must not reach the log.
  const std::pair<Answer, const char*> failures[] = {
      {{403}, "denied"}, {{401, "bad token SECRET-ID"}, "network"}, {{404}, "network"}, {{.hang = true}, "network"}};
  for (const auto& [answer, code] : failures) {
    Answering(kPlayers, answer);
    http->impatient = answer.hang;
    EXPECT_EQ(Submit(42), Submitted(false, code));
    EXPECT_THAT(logged.back(), StartsWith("Firestore write failed: "));
    EXPECT_FALSE(cloud->HasAvatarId());
  }
  // With no answer at all, the line says why none came.
  EXPECT_THAT(logged.back(), MatchesRegex("Firestore write failed: 0 [A-Z].+"));

  http->impatient = false;
  server.SetHandler(Healthy);
  // Stands for a launch of an earlier version; the next profile must name it, with the time of the
  // change.
  Preferences().SetString("AppVersionSeen", "0.9");
  EXPECT_EQ(Submit(42), Submitted(true, ""));
  EXPECT_EQ(cloud->AvatarId(), 42);
  const Data written = FieldsOf(Sent().back());
  // This write carries a few fields only and leaves the rest of the profile to the next upload.
  EXPECT_THAT(written.Members(),
              ElementsAre(Key("deviceId"), Key("platform"), Key("avatarId"), Key("avatarIdSetAt"), Key("updatedAt")));
  EXPECT_EQ(written["avatarId"]["integerValue"].Text(), "42");

  cloud->SyncProfileNow();
  const Data profile = FieldsOf(Sent().back());
  EXPECT_EQ(profile["previousVersion"]["stringValue"].Text(), "0.9");
  EXPECT_EQ(profile["versionChangedAt"]["timestampValue"].Text(), "2026-01-01T12:00:00Z");
}

TEST_F(CloudTest, WhatAServerAnswersIsLoggedOnOneShortLineWithEverySecretTheGameHoldsMasked) {
  SignIn();
  // The second launch refreshes, so the game has by now held two refresh tokens and needs both
  // masked.
  StartGame();
  // It quotes the key, both refresh tokens (as they are and as a form sends them) and the id token.
  Answering(kPlayers,
            {400, "key=SECRET-KEY refresh_token=SECRET%2BR%2F1 or SECRET+R/1, then SECRET-R2 for SECRET-ID2"});
  cloud->SyncProfileNow();
  Sent();
  EXPECT_EQ(logged.back(),
            "Firestore write failed: 400 key=<secret> refresh_token=<secret> or <secret>, then <secret> "
            "for <secret>");

  std::string flood;
  while (flood.size() < 3'000'000) flood += "\n12:00:00 error   The save is lost\x1b[2J\x1b[H\r\u2028\x7f";
  // Three megabytes of line breaks, terminal escapes and other control characters must come out as
  // one escaped line under 1000 characters long, which ends with the full size in bytes.
  Answering(kPlayers, {500, flood});
  const std::size_t before = logged.size();
  cloud->SyncProfileNow();
  Sent();
  const auto controls = [](const std::string& line) { return line.find_first_of("\n\r\x1b\x7f") != line.npos; };
  EXPECT_THAT(std::vector(logged.begin() + before, logged.end()),
              ElementsAre(AllOf(StartsWith(R"(Firestore write failed: 500 \n12:00:00 error   The save is lost\x1B[2J)"),
                                EndsWith(fmt::format("… ({} bytes)", flood.size())), SizeIs(Lt(1000)),
                                Not(HasSubstr("\u2028")), Not(Truly(controls)))));
}

TEST_F(CloudTest, FramesGoOnWhileTheServerSaysNothing) {
  // The prefix "/" matches every target, so the address lookup and the sign-up both stay open.
  Answering("/", {.hang = true});
  cloud->InitAndFetch();
  cloud->SyncProfileNow();
  // Settle is not used here, since it would sit out the time-outs.
  ASSERT_TRUE(PassUntil([this] { return server.Requests().size() == 2; }, 100'000));
  Pass(10);
  EXPECT_EQ(http->out, 2) << "a frame waited for a time-out";
}

/// The user whom an identity token names. Its signature is not checked.
std::string UserOf(const std::string& bearer) {
  // A token is three parts joined by dots, and the middle one holds the claims. It uses the URL
  // alphabet without padding, so two characters are swapped back and the length is filled up to a
  // multiple of 4: 10 characters become 12.
  const std::size_t from = bearer.find('.') + 1;
  std::string payload = bearer.substr(from, bearer.find('.', from) - from);
  std::ranges::replace(payload, '-', '+');
  std::ranges::replace(payload, '_', '/');
  payload.resize((payload.size() + 3) / 4 * 4, '=');
  return Data::Parse(DecodeBase64(payload).value_or("null"), "token")["user_id"].Text();
}

// Against the identity emulator that ./check starts; the documents stay on the loopback server.
TEST_F(CloudTest, TheIdentityEmulatorSignsUpOnceAndRefreshesAtTheNextLaunchForTheSameUid) {
  const char* emulator = std::getenv("POINTMAN_IDENTITY_EMULATOR");
  if (!emulator) GTEST_SKIP() << "POINTMAN_IDENTITY_EMULATOR gives no address";
  options.session.host.configFile = dataFolder.Write("config.json", fmt::format(R"({{
      "cloud": {{"identityHost": "{0}/identitytoolkit.googleapis.com", "tokenHost": "{0}/securetoken.googleapis.com",
                 "documentsHost": "{1}", "projectId": "demo", "apiKey": "SECRET-KEY"}},
      "network": {{"probeHost": "{1}", "traceHost": "{1}", "addressEchoHost": "{1}"}}}})",
                                                                                emulator, server.Host()));
  // Reads what reached the loopback server, which gets the document requests but not those for
  // identity, and lists the users their tokens name.
  const auto bearers = [this] {
    std::vector<std::string> users;
    for (const Request& request : Sent()) {
      for (const auto& [name, value] : request.headers) {
        if (name == "Authorization") users.push_back(UserOf(value.substr(value.find(' ') + 1)));
      }
    }
    return users;
  };

  StartGame();
  cloud->SyncProfileNow();
  const std::vector<std::string> first = bearers();
  const std::string uid = cloud->Uid();
  ASSERT_FALSE(uid.empty());
  EXPECT_THAT(first, ElementsAre(uid));
  EXPECT_THAT(http->urls,
              Contains(StartsWith(std::string(emulator) + "/identitytoolkit.googleapis.com/v1/accounts:signUp")));
  const std::optional<std::string> refreshToken = RefreshToken();
  ASSERT_TRUE(refreshToken);

  StartGame();
  cloud->SyncProfileNow();
  EXPECT_THAT(bearers(), ElementsAre(uid));
  // StartGame made a new wrapper, so this list covers the second launch alone: a refresh and the
  // write, with no sign-up.
  EXPECT_THAT(http->urls, ElementsAre(StartsWith(std::string(emulator) + "/securetoken.googleapis.com/v1/token"), _));
  EXPECT_EQ(cloud->Uid(), uid);
  EXPECT_TRUE(RefreshToken());
}

}  // namespace
}  // namespace game
