#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/render/texture.h"

namespace engine {

/// A picture for widgets: a file of content/sprites or content/portraits, or a texture. Copies are cheap, and nothing
/// is drawn or decoded until it is shown. As a field: its name.
class Sprite {
 public:
  Sprite() = default;
  /// Shows the texture as it changes.
  explicit Sprite(std::shared_ptr<const Texture> texture);

  /// Empty when there is none. Folders in front of the name are ignored.
  static Sprite Load(std::string_view name);

  explicit operator bool() const { return _source != nullptr; }
  bool operator==(const Sprite&) const = default;

  /// Empty for a texture or no sprite.
  const std::string& Name() const;
  /// In canvas units.
  Vec2 NativeSize() const;
  /// The width of the rim that keeps its size when the picture is stretched; 0 for a plain picture.
  float Slice() const;
  /// Whether it can be drawn at any size; otherwise Render ignores `pixelHeight`.
  bool IsScalable() const;
  /// Null when the picture cannot be made.
  std::shared_ptr<const Texture> Render(int pixelHeight) const;

  struct Source;

 private:
  std::shared_ptr<Source> _source;
};

void Read(const Data& data, Sprite& value, const ReadScope&);

}  // namespace engine
