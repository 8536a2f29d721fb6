#pragma once

#include <string>

namespace platform {

/// What the settings file holds; docs/settings.md describes it. Every field may be left out.
///
/// In a Host, each host is a scheme, a name and perhaps a port, with no slash at the end, so a path can be appended.
/// One that the file leaves out is the address of the in-process stand-in.
struct Settings {
  struct Cloud {
    std::string identityHost;
    std::string tokenHost;
    std::string documentsHost;
    std::string projectId;
    std::string apiKey;
  };

  struct Network {
    std::string probeHost;  ///< Answers /generate_204.
    std::string traceHost;  ///< Answers /cdn-cgi/trace.
    std::string addressEchoHost;
    std::string clockHost;
  };

  struct Ads {
    std::string gameId = "test-game";
    std::string rewardedUnitId = "test-rewarded";
    std::string interstitialUnitId = "test-interstitial";
  };

  std::string supportMail;
  std::string posterUrl;  ///< The page that the lobby's poster opens.
  Cloud cloud;
  Network network;
  Ads ads;
};

}  // namespace platform
