#include "game/services/cloud/cloud_protocol.h"

#include <fmt/chrono.h>

#include "game/services/web_answers.h"
#include "platform/url.h"

namespace game::CloudProtocol {
namespace {

using platform::HttpMethod;
using platform::HttpRequest;
using platform::PercentEncode;

constexpr float kTimeoutSeconds = 20;
constexpr int kDefaultLifeSeconds = 3600;
constexpr std::int64_t kLastTimestamp = 253'402'300'799;  // The end of the year 9999.

struct SessionMembers {
  std::string_view uid, idToken, refreshToken, life;
};

Data Single(std::string name, Data value) { return Data::Map{{std::move(name), std::move(value)}}; }

std::string TextOf(const Data& value) { return value.IsText() ? value.Text() : std::string(); }

/// The services write whole numbers as texts; a bare number means the same.
std::string DigitsOf(const Data& value) { return value.IsText() ? value.Text() : value.Dump(); }

std::optional<CloudSession> ReadSession(std::string_view answer, const SessionMembers& members) {
  Data json;
  try {
    json = Data::Parse(answer, "the identity service");
  } catch (const ContentError&) {
    return std::nullopt;
  }
  CloudSession session{
      .uid = TextOf(json[members.uid]),
      .idToken = TextOf(json[members.idToken]),
      .refreshToken = TextOf(json[members.refreshToken]),
      .lifeSeconds = ParseInt(DigitsOf(json[members.life])).value_or(kDefaultLifeSeconds),
  };
  // No encoding keeps "." or ".." from being read as a step along the path.
  const bool namesADocument = !session.uid.empty() && session.uid != "." && session.uid != "..";
  if (!namesADocument || session.idToken.empty() || session.refreshToken.empty()) return std::nullopt;
  return session;
}

}  // namespace

const std::string& ApiKey(const Settings& cloud) { return cloud.apiKey; }

std::string SignUpUrl(const Settings& cloud) {
  return cloud.identityHost + "/v1/accounts:signUp?key=" + PercentEncode(ApiKey(cloud));
}

std::string RefreshUrl(const Settings& cloud) {
  return cloud.tokenHost + "/v1/token?key=" + PercentEncode(ApiKey(cloud));
}

std::string DocsUrl(const Settings& cloud) {
  return fmt::format("{}/v1/projects/{}/databases/(default)/documents/players/", cloud.documentsHost,
                     PercentEncode(cloud.projectId));
}

HttpRequest SignUpRequest(const Settings& cloud) {
  return {
      .method = HttpMethod::Post,
      .url = SignUpUrl(cloud),
      .headers = {{"Content-Type", "application/json"}},
      .body = Single("returnSecureToken", true).Dump(),
      .timeoutSeconds = kTimeoutSeconds,
  };
}

HttpRequest RefreshRequest(const Settings& cloud, std::string_view refreshToken) {
  return {
      .method = HttpMethod::Post,
      .url = RefreshUrl(cloud),
      .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
      .body = "grant_type=refresh_token&refresh_token=" + PercentEncode(refreshToken),
      .timeoutSeconds = kTimeoutSeconds,
  };
}

HttpRequest ReadRequest(const Settings& cloud, std::string_view uid, const std::string& idToken, float timeoutSeconds) {
  return {
      .url = DocsUrl(cloud) + PercentEncode(uid),
      .headers = {{"Authorization", "Bearer " + idToken}},
      .timeoutSeconds = timeoutSeconds,
  };
}

HttpRequest WriteRequest(const Settings& cloud, std::string_view uid, const std::string& idToken,
                         const Data::Map& fields) {
  HttpRequest request = ReadRequest(cloud, uid, idToken, kTimeoutSeconds);
  request.method = HttpMethod::Patch;
  request.headers.emplace_back("Content-Type", "application/json");
  request.body = Single("fields", fields).Dump();
  char separator = '?';
  for (const auto& [name, value] : fields) {
    request.url += fmt::format("{}updateMask.fieldPaths={}", std::exchange(separator, '&'), name);
  }
  return request;
}

std::optional<CloudSession> ReadSignUp(std::string_view answer) {
  return ReadSession(answer, {"localId", "idToken", "refreshToken", "expiresIn"});
}

std::optional<CloudSession> ReadRefresh(std::string_view answer) {
  return ReadSession(answer, {"user_id", "id_token", "refresh_token", "expires_in"});
}

std::optional<std::string> ReadAvatarId(std::string_view answer) {
  const Data document = Data::Parse(answer, "the player's document");
  if (!document.IsMap()) document.Expected("a map");
  const Data id = document["fields"]["avatarId"]["integerValue"];
  return id.IsNull() ? std::nullopt : std::optional(DigitsOf(id));
}

std::optional<std::string> ReadTraceAddress(std::string_view page) {
  constexpr std::string_view kPrefix = "ip=";
  while (!page.empty()) {
    const std::string_view line = page.substr(0, page.find('\n'));
    if (line.starts_with(kPrefix)) return Trimmed(line.substr(kPrefix.size()));
    page.remove_prefix(std::min(line.size() + 1, page.size()));
  }
  return std::nullopt;
}

Data Str(std::string_view text) { return Single("stringValue", text); }
Data Int(std::int64_t number) { return Single("integerValue", std::to_string(number)); }
Data Bool(bool flag) { return Single("booleanValue", flag); }
Data Double(double number) { return Single("doubleValue", number); }
Data Map(Data::Map fields) { return Single("mapValue", Single("fields", std::move(fields))); }

Data Timestamp(std::int64_t unixSeconds) {
  const std::time_t instant = std::clamp<std::int64_t>(unixSeconds, 0, kLastTimestamp);
  return Single("timestampValue", fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(instant)));
}

}  // namespace game::CloudProtocol
