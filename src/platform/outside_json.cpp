/*
 * Parses JSON and gives up partway once it nests too deep, before the rest is built.
 */
#include "platform/outside_json.h"

#include <nlohmann/json.hpp>

namespace platform {

nlohmann::json ParseOutsideJson(std::string_view text) {
  using Json = nlohmann::json;
  const Json::parser_callback_t limit = [](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    // The outermost container has depth 0, so the 64th level, at depth 63, passes and the 65th
    // throws.
    if (opens && static_cast<std::size_t>(depth) >= kDeepestJson) throw JsonTooDeep();
    return true;
  };
  return Json::parse(text, limit, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

}  // namespace platform
