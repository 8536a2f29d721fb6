#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post, Patch };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;  ///< http or https; anything else fails.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  float timeoutSeconds = 30;       ///< For the whole exchange.
  std::size_t maxBytes = 4 << 20;  ///< A longer answer fails.
};

struct HttpResponse {
  int status = 0;  ///< 0 when no complete answer came.
  std::string body;
  std::string error;  ///< Why no answer came. Never quotes the address, which may hold a key.

  bool Ok() const { return status >= 200 && status < 300; }
};

/// Requests that never block.
class IHttp {
 public:
  virtual ~IHttp() = default;

  /// `done` is called exactly once, from a later Poll.
  virtual void Send(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
  virtual void Poll() = 0;
};

}  // namespace platform
