#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Protected storage for credentials.
class ISecrets {
 public:
  virtual ~ISecrets() = default;

  virtual std::optional<std::string> Get(std::string_view key) = 0;
  /// False, with a line in the log, when the value could not be stored.
  virtual bool Set(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;
  /// Whether it has stopped answering, as a locked keyring does. A secret that Get does not find may then still exist.
  virtual bool IsSilent() const { return false; }
};

/// The key of the cloud identity's refresh token.
inline constexpr std::string_view kRefreshTokenSecret = "refreshToken";

}  // namespace platform
