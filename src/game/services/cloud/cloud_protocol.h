#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/data.h"
#include "game/core/prelude.h"
#include "platform/http.h"
#include "platform/settings.h"

namespace game {

/// What the identity service hands out.
struct CloudSession {
  std::string uid;
  std::string idToken;
  std::string refreshToken;
  int lifeSeconds = 0;
};

/// The REST protocols of the identity service and the document database: requests out, answers in, and no state.
namespace CloudProtocol {

using Settings = platform::Settings::Cloud;

// The addresses, from the settings. The web API key goes only into the two of the identity service.
const std::string& ApiKey(const Settings& cloud);
std::string SignUpUrl(const Settings& cloud);
std::string RefreshUrl(const Settings& cloud);
/// A player's document is this followed by the uid.
std::string DocsUrl(const Settings& cloud);

platform::HttpRequest SignUpRequest(const Settings& cloud);
platform::HttpRequest RefreshRequest(const Settings& cloud, std::string_view refreshToken);
platform::HttpRequest ReadRequest(const Settings& cloud, std::string_view uid, const std::string& idToken,
                                  float timeoutSeconds);
/// Replaces the fields given and leaves the document's others as they are.
platform::HttpRequest WriteRequest(const Settings& cloud, std::string_view uid, const std::string& idToken,
                                   const Data::Map& fields);

// Nothing unless the answer is JSON with a usable uid and both tokens.
std::optional<CloudSession> ReadSignUp(std::string_view answer);
std::optional<CloudSession> ReadRefresh(std::string_view answer);

/// The text of a document's avatar id, if it has one. Throws ContentError when the answer is no JSON object.
std::optional<std::string> ReadAvatarId(std::string_view answer);
/// The address on a trace page's first "ip=" line.
std::optional<std::string> ReadTraceAddress(std::string_view page);

// The typed values of a document.
Data Str(std::string_view text);
Data Int(std::int64_t number);
Data Bool(bool flag);
Data Double(double number);
Data Timestamp(std::int64_t unixSeconds);
Data Map(Data::Map fields);

}  // namespace CloudProtocol
}  // namespace game
