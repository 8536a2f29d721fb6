#pragma once

#include <string>

namespace platform {

/// What the settings file holds. Every field may be left out.
struct Settings {
  std::string supportMail;
  std::string posterUrl;  ///< The page that the lobby's poster opens.
};

}  // namespace platform
