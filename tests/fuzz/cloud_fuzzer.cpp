// Feeds any bytes to whatever reads a cloud server's answer, and checks the request that is built from what was read.
// Covers: game/services/cloud engine/assets

#include <cstdlib>

#include "game/services/cloud/cloud_protocol.h"

namespace {

using namespace game;

void Require(bool condition) {
  if (!condition) std::abort();
}

/// Whatever the uid, the request names one document of the collection and has the mask as its only query.
void CheckWrite(const CloudSession& session, std::string_view text) {
  const platform::Settings::Cloud cloud{.documentsHost = "http://db", .projectId = "p"};
  const auto request =
      CloudProtocol::WriteRequest(cloud, session.uid, session.idToken, {{"lastIp", CloudProtocol::Str(text)}});

  constexpr std::string_view kCollection = "http://db/v1/projects/p/databases/(default)/documents/players/";
  constexpr std::string_view kMask = "?updateMask.fieldPaths=lastIp";
  Require(request.url.starts_with(kCollection) && request.url.ends_with(kMask));
  const std::string uid =
      request.url.substr(kCollection.size(), request.url.size() - kCollection.size() - kMask.size());
  Require(!uid.empty() && uid != "." && uid != "..");
  Require(uid.find_first_of(std::string_view("/\\?# \r\n\0", 8)) == uid.npos);
  Require(Data::Parse(request.body, "request")["fields"]["lastIp"].Has("stringValue"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(bytes), size);
  const std::string address = CloudProtocol::ReadTraceAddress(answer).value_or(std::string(answer));
  for (const auto& session : {CloudProtocol::ReadSignUp(answer), CloudProtocol::ReadRefresh(answer)}) {
    if (session) CheckWrite(*session, address);
  }
  try {
    CloudProtocol::ReadAvatarId(answer);
  } catch (const ContentError&) {
  }
  return 0;
}
