/*
 * Runs the curl client against a small server on the loopback interface and checks requests,
 * answers and failures. A test hands a request to `Exchange`, which sends it and polls until the
 * callback has run. The server chooses its answer by the request's target and records what it
 * received. Failures come back through the same callback, as status 0 with an error text.
 */
#include <chrono>
#include <thread>

#include "platform/desktop/curl_http.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace platform {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class CurlHttpTest : public Test {
 protected:
  /// Sends the request and polls until it is answered, as the frame loop would.
  HttpResponse Exchange(HttpRequest request) {
    std::optional<HttpResponse> answer;
    // The callback writes to a local of this call, so `Exchange` must not return before the answer
    // is in.
    http.Send(std::move(request), [&](HttpResponse response) {
      EXPECT_FALSE(answer) << "answered twice";
      answer = std::move(response);
    });
    EXPECT_FALSE(answer) << "answered inside Send";
    // Counted afresh for each exchange; the last test reads the count to see that polling was not
    // held up.
    for (polls = 0; !answer; ++polls) {
      http.Poll();
      std::this_thread::sleep_for(1ms);
    }
    // One more poll gives a second answer the chance to show itself.
    http.Poll();
    return *answer;
  }

  // Declared before `http`, so it is destroyed after it and the client ends while the server still
  // runs. Targets not listed here echo the body.
  LoopbackServer server{[](const LoopbackServer::Request& request) -> LoopbackServer::Answer {
    if (request.target.starts_with("/hang")) return {.hang = true};
    if (request.target == "/missing") return {404, "gone"};
    if (request.target == "/moved") return {.status = 302, .location = "/big"};
    if (request.target == "/to-file") return {.status = 302, .location = "file:///etc/passwd"};
    if (request.target == "/big") return {200, std::string(100'000, 'x')};
    return {200, request.body};
  }};
  CurlHttp http;
  int polls = 0;
};

TEST_F(CurlHttpTest, SendsEachMethodWithItsHeadersAndBody) {
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  const std::string bytes("a\0b\xff", 4);
  const std::tuple<HttpMethod, std::string, std::string> cases[] = {
      {HttpMethod::Get, "GET", ""}, {HttpMethod::Post, "POST", bytes}, {HttpMethod::Patch, "PATCH", bytes}};
  for (const auto& [method, name, body] : cases) {
    const HttpResponse answer = Exchange({method, server.Host() + "/a%2Fb?x=1", {{"X-Token", "t 1"}}, body});
    EXPECT_THAT(answer, FieldsAre(200, body, ""));
    EXPECT_THAT(server.Requests().back(), FieldsAre(name, "/a%2Fb?x=1", Contains(Pair("X-Token", "t 1")), body));
  }
}

TEST_F(CurlHttpTest, AnErrorStatusIsAnAnswerAndARedirectIsFollowed) {
  EXPECT_THAT(Exchange({.url = server.Host() + "/missing"}), FieldsAre(404, "gone", ""));
  // The body is exactly as large as the limit allows; one byte less, 99'999, is a failure in the
  // next test.
  EXPECT_THAT(Exchange({.url = server.Host() + "/moved", .maxBytes = 100'000}), FieldsAre(200, SizeIs(100'000), ""));
}

TEST_F(CurlHttpTest, WithoutACompleteAnswerTheStatusIsZeroAndTheAddressIsNotQuoted) {
  // The server is gone at the end of this statement, so its port no longer listens.
  const std::string closedPort = LoopbackServer({}).Host();
  const HttpRequest requests[] = {
      {.url = closedPort + "/?key=SECRET"},
      {.url = server.Host() + "/hang?key=SECRET", .timeoutSeconds = 0.1f},
      {.url = server.Host() + "/big", .maxBytes = 99'999},
      {.url = server.Host() + "/to-file"},
      {.url = "https" + server.Host().substr(4), .timeoutSeconds = 0.3f},
      {.url = "file:///etc/passwd"},
      {.url = server.Host().substr(7)},
      {.url = server.Host(), .headers = {{"Authorization", "x\r\nX-Smuggled: 1"}}},
  };
  for (const HttpRequest& request : requests) {
    EXPECT_THAT(Exchange(request), FieldsAre(0, "", AllOf(Not(IsEmpty()), Not(HasSubstr("SECRET"))))) << request.url;
  }
}

TEST_F(CurlHttpTest, ASilentServerHoldsUpNeitherPollsNorOtherRequestsNorTheEnd) {
  // Still pending when the fixture is torn down, so the client must neither wait 600 seconds nor
  // call back on its way out.
  http.Send({.url = server.Host() + "/hang", .timeoutSeconds = 600}, [](HttpResponse) { FAIL(); });
  EXPECT_EQ(Exchange({.url = server.Host()}).status, 200);
  // With a sleep of 1 ms per round, half a second gives up to about 500 polls. A poll that blocked
  // on the socket would leave only a few.
  Exchange({.url = server.Host() + "/hang", .timeoutSeconds = 0.5f});
  EXPECT_GT(polls, 15) << "fewer polls than half a second has frames";
}

}  // namespace
}  // namespace platform
