#pragma once

#include <filesystem>
#include <string_view>

#include "platform/clock.h"
#include "platform/http.h"

namespace platform {

/// Answers, inside the process, what the game asks of the web: the probes, the clock, the identity service and the
/// document database. A player may touch only their own document, and may set its avatar id only once.
class CloudStandIn {
 public:
  /// The name is reserved: it can never be a real host.
  static constexpr std::string_view kHost = "http://stand-in.invalid";

  /// The identities and their documents are kept in `file`.
  CloudStandIn(const IClock& clock, std::filesystem::path file) : _clock(clock), _file(std::move(file)) {}

  static bool Serves(std::string_view url) { return url.starts_with(kHost) && url.substr(kHost.size(), 1) == "/"; }
  /// For a request that it serves.
  HttpResponse Answer(const HttpRequest& request) const;

 private:
  const IClock& _clock;
  std::filesystem::path _file;
};

}  // namespace platform
