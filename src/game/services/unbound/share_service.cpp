/*
 * Hands a text, a picture or a link to the platform's share sheet under the product's name, and
 * adds the store page to the first two.
 */
#include "game/services/unbound/share_service.h"

#include "engine/render/renderer.h"
#include "platform/host.h"
#include "platform/share.h"

namespace game {
namespace {

const platform::ApplicationFacts& Facts() { return Host().application->Facts(); }

std::string StorePage() { return "market://details?id=" + Facts().identifier; }

void Share(platform::SharedItem item) {
  item.subject = Facts().productName;
  Host().shareSheet->Share(item);
}

}  // namespace

void NativeShareService::Message(const std::string& message) { Share({.text = message, .link = StorePage()}); }

void NativeShareService::Image(const Texture& picture) {
  // One fixed name, so each picture replaces the last. The sheet gets only the path, so SavePng
  // must run first.
  const std::filesystem::path file = Facts().dataFolder / "screenshot.png";
  SavePng(picture, file);
  Share({.imageFile = file, .link = StorePage()});
}

void NativeShareService::Link(const std::string& link) { Share({.link = link}); }

}  // namespace game
