#pragma once

#include "engine/assets/fetch.h"
#include "engine/render/texture.h"
#include "game/core/names/letter_case.h"
#include "game/core/prelude.h"

namespace game {

/// Addresses come from saves and outside services, and must not reach this machine's files or other protocols.
inline bool IsWebAddress(const std::string& address) {
  const std::string lower = ToLower(address);
  return lower.starts_with("http://") || lower.starts_with("https://");
}

inline Pending<platform::HttpResponse> FetchPicture(std::string address) {
  platform::HttpRequest request;
  request.url = std::move(address);
  request.timeoutSeconds = 10;
  return Fetch(std::move(request));
}

/// Null when the request failed or its answer is no PNG or JPEG. A drawing could ask for any amount of work.
inline std::shared_ptr<Texture> PictureIn(const platform::HttpResponse& answer) {
  const bool isPhoto = answer.body.starts_with("\x89PNG") || answer.body.starts_with("\xff\xd8");
  return answer.Ok() && isPhoto ? DecodeTexture(answer.body) : nullptr;
}

}  // namespace game
