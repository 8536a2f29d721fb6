/*
 * Escapes text byte by byte for use in an address, and recognises loopback addresses by comparing
 * the host's text, with no name lookup.
 */
#include "platform/url.h"

#include <fmt/format.h>

namespace platform {

std::string PercentEncode(std::string_view text) {
  constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  std::string encoded;
  for (const char c : text) {
    if (kUnreserved.find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      // Without the cast, a byte such as 0xC3 could print as a negative number where char is
      // signed.
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

bool IsLoopbackUrl(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  url.remove_prefix(scheme + 3);
  const std::string_view name = url.substr(0, url.find_first_of(":/?#"));
  // The cut at the first colon leaves only "[" of an IPv6 host, so that one is matched on the
  // uncut text.
  return name == "localhost" || name == "127.0.0.1" || url.starts_with("[::1]");
}

}  // namespace platform
