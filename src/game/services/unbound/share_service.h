#pragma once

#include <string>

#include "engine/render/texture.h"
#include "game/core/prelude.h"

namespace game {

class IShareService {
 public:
  virtual ~IShareService() = default;

  /// With the address of the game's store page.
  virtual void Message(const std::string& message) = 0;
  /// Likewise. Throws std::runtime_error when the picture cannot be written to the data folder.
  virtual void Image(const Texture& picture) = 0;
  virtual void Link(const std::string& link) = 0;
};

class NativeShareService : public IShareService {
 public:
  void Message(const std::string& message) override;
  void Image(const Texture& picture) override;
  void Link(const std::string& link) override;
};

}  // namespace game
