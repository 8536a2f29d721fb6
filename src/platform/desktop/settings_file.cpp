#include "platform/desktop/settings_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/desktop/stand_ins/cloud_stand_in.h"
#include "platform/outside_json.h"

namespace platform {
namespace {

using Json = nlohmann::json;

/// A ".." step would take the requests out of the path they were given.
bool HasParentStep(std::string_view path) {
  // Each round takes one step with its leading slash. "/v1/../x" gives "/v1" and then "/..", which
  // is refused; a step such as "/..a" passes.
  for (std::size_t at = 0; at < path.size();) {
    const std::size_t end = std::min(path.find('/', at + 1), path.size());
    if (path.substr(at, end - at) == "/..") return true;
    at = end;
  }
  return false;
}

/// A map in the file. It remembers what was asked of it, so that it can refuse the rest.
class Section {
 public:
  Section(Json json, std::string where) : _json(std::move(json)), _where(std::move(where)) {}

  // A map that was left out becomes an empty one, so its fields are handled as left out too. The
  // name is added to the prefix, which makes errors read like "cloud.apiKey".
  Section Child(const std::string& name) {
    const Json* child = Take(name);
    if (child && !child->is_object()) Fail(name, fmt::format("a map, found {}", child->type_name()));
    return {child ? *child : Json::object(), _where + name + "."};
  }

  /// An empty text counts as left out.
  void Text(const std::string& name, std::string& value) {
    // Value is changed only when a text is given, so whatever default the caller put there
    // survives.
    const Json* given = Take(name);
    if (given && !given->is_string()) Fail(name, fmt::format("a text, found {}", given->type_name()));
    if (given && *given != "") value = *given;
  }

  void HostName(const std::string& name, std::string& value) { Address(name, value, false); }

  /// A page for the player to open: another scheme could run a script or show a file of this machine.
  void Page(const std::string& name, std::string& value) {
    Text(name, value);
    if (value.empty()) return;
    std::string lower = value;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto opens = [&](std::string_view scheme) {
      // The scheme alone, with nothing after it, does not count as an address.
      return lower.starts_with(scheme) && lower.size() > scheme.size();
    };
    // Spaces, line breaks and other control characters are refused anywhere in the address.
    const bool oneWord = std::ranges::none_of(value, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    if (!oneWord || !(opens("http://") || opens("https://") || opens("market://"))) {
      Fail(name, R"(an http, https or market address, such as "https://studio.example/our-game")");
    }
  }

  /// A host, which may be followed by the path under which its service answers, as an emulator's does.
  void BaseAddress(const std::string& name, std::string& value) { Address(name, value, true); }

  /// Each request appends its own path to the address.
  void Address(const std::string& name, std::string& value, bool mayHavePath) {
    Text(name, value);
    if (value.empty()) return;
    if (value.find("://") == std::string::npos) value.insert(0, "https://");
    const std::size_t nameAt = value.find("://") + 3;
    while (value.size() > nameAt && value.back() == '/') value.pop_back();

    // Neither set holds "@", "?", "#" or "%", so user names, queries and escapes are refused. The
    // brackets and colon allow IPv6 addresses and ports.
    constexpr std::string_view kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._:[]";
    constexpr std::string_view kAllowedInPath = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
    const std::size_t pathAt = mayHavePath ? std::min(value.find('/', nameAt), value.size()) : value.size();
    const bool web = value.starts_with("http://") || value.starts_with("https://");
    const std::string_view host = std::string_view(value).substr(nameAt, pathAt - nameAt);
    const std::string_view path = std::string_view(value).substr(pathAt);
    if (!web || host.empty() || host.find_first_not_of(kAllowed) != std::string::npos ||
        path.find_first_not_of(kAllowedInPath) != std::string::npos || path.find("//") != std::string::npos ||
        HasParentStep(path)) {
      Fail(name, mayHavePath ? R"(a host such as "name.example" or "http://localhost:8080", or one followed by a path)"
                             : R"(a host such as "name.example" or "http://localhost:8080", without a path)");
    }
  }

  /// Real servers and the stand-in cannot share one job.
  void RequireAllOrNone(const std::vector<std::string>& names) const {
    // Reading a value that is not a text would throw a JSON error here, so the fields must have
    // gone through Text first.
    const auto given = [this](const std::string& name) { return !_json.value(name, std::string()).empty(); };
    const auto present = std::ranges::find_if(names, given);
    const auto absent = std::ranges::find_if_not(names, given);
    // With only identityHost and apiKey given, the error names tokenHost, the first one missing,
    // and identityHost, the first one set.
    if (present != names.end() && absent != names.end()) Fail(*absent, fmt::format("a value, as {} is set", *present));
  }

  // Only fields already asked for are known, so a call before the last of them would refuse a
  // valid file.
  void RejectUnknown() const {
    for (const auto& member : _json.items()) {
      if (std::ranges::count(_known, member.key()) > 0) continue;
      Fail(member.key(), fmt::format("one of the fields {}", fmt::join(_known, ", ")));
    }
  }

 private:
  const Json* Take(const std::string& name) {
    // Recorded even when the file lacks the field, so that the error for an unknown name can list
    // every choice.
    _known.push_back(name);
    const auto found = _json.find(name);
    // Points into this section's own JSON, so it must not outlive the section.
    return found == _json.end() ? nullptr : &*found;
  }

  [[noreturn]] void Fail(std::string_view name, std::string_view expected) const {
    throw std::runtime_error(fmt::format("{}{}: expected {}", _where, name, expected));
  }

  Json _json;
  std::string _where;
  std::vector<std::string> _known;
};

Section ParseTop(std::string_view text, const std::string& origin) {
  Json json;
  try {
    json = ParseOutsideJson(text);
  } catch (const JsonTooDeep& error) {
    throw std::runtime_error(fmt::format("{}: {}", origin, error.what()));
  } catch (const Json::parse_error& error) {
    const auto line = 1 + std::ranges::count(text.substr(0, error.byte - 1), '\n');
    throw std::runtime_error(fmt::format("{}: line {}: expected valid JSON", origin, line));
  } catch (const Json::exception&) {
    // Comes after the more specific handlers, which would otherwise never be reached.
    throw std::runtime_error(origin + ": expected valid JSON");
  }
  if (!json.is_object()) throw std::runtime_error(origin + ": expected a map of settings");
  return {std::move(json), origin + ": "};
}

void Read(Section section, Settings::Cloud& cloud) {
  section.BaseAddress("identityHost", cloud.identityHost);
  section.BaseAddress("tokenHost", cloud.tokenHost);
  section.BaseAddress("documentsHost", cloud.documentsHost);
  section.Text("projectId", cloud.projectId);
  section.Text("apiKey", cloud.apiKey);
  // Runs before the check for completeness, so that a misspelled field is reported by its own name
  // and not as a missing one.
  section.RejectUnknown();
  section.RequireAllOrNone({"identityHost", "tokenHost", "documentsHost", "projectId", "apiKey"});
  // All five are set or none is, so looking at one of them is enough.
  if (!cloud.identityHost.empty()) return;
  const std::string standIn(CloudStandIn::kHost);
  cloud = {standIn, standIn, standIn, "stand-in", "stand-in"};
}

void Read(Section section, Settings::Network& network) {
  section.HostName("probeHost", network.probeHost);
  section.HostName("traceHost", network.traceHost);
  section.HostName("addressEchoHost", network.addressEchoHost);
  section.HostName("clockHost", network.clockHost);
  section.RejectUnknown();
  // The clockHost is left out of this group: it may be given alone, or be missing while the other
  // three are set.
  section.RequireAllOrNone({"probeHost", "traceHost", "addressEchoHost"});
  // The group is complete or empty by now, so this fills either all three of its hosts or none,
  // and clockHost on its own.
  for (std::string* host : {&network.probeHost, &network.traceHost, &network.addressEchoHost, &network.clockHost}) {
    if (host->empty()) *host = CloudStandIn::kHost;
  }
}

// These ids do not depend on each other; one that is left out keeps its default and nothing is
// filled in.
void Read(Section section, Settings::Ads& ads) {
  section.Text("gameId", ads.gameId);
  section.Text("rewardedUnitId", ads.rewardedUnitId);
  section.Text("interstitialUnitId", ads.interstitialUnitId);
  section.RejectUnknown();
}

}  // namespace

Settings ParseSettings(std::string_view text, const std::string& origin) {
  Section top = ParseTop(text, origin);
  Settings settings;
  top.Text("supportMail", settings.supportMail);
  top.Page("posterUrl", settings.posterUrl);
  Read(top.Child("cloud"), settings.cloud);
  Read(top.Child("network"), settings.network);
  Read(top.Child("ads"), settings.ads);
  // Child has recorded "cloud", "network" and "ads" by now, so these maps count as known fields
  // beside the two texts.
  top.RejectUnknown();
  return settings;
}

}  // namespace platform
