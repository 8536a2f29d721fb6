/*
 * Resolves a name to a Source, shared through Content's cache, and makes textures from it on
 * demand. Render draws an SVG anew at the height asked for on each call, while a portrait is
 * loaded at the first call and kept in the Source, where every copy of the Sprite finds it. A
 * Sprite without a Source answers each query with an empty value.
 */
#include "engine/ui/sprite.h"

#include <charconv>

#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/render/portrait.h"

namespace engine {

/// One of three: an SVG's text, a portrait's name alone, or a texture.
struct Sprite::Source {
  std::string name;
  // Being non-empty is what makes a sprite scalable.
  std::string svg;
  Vec2 svgSize{0};
  float slice = 0;
  // Null for a portrait until Render first loads it.
  std::shared_ptr<const Texture> texture;
};

namespace {

constexpr std::string_view kKind = "sprites";
constexpr std::string_view kAliases = "aliases";

/// A number on the root element; 0 when it is not there.
float Attribute(std::string_view svg, const std::string& name) {
  // Without a root element this is the end of the text, so the element is empty and the value
  // stays 0.
  const std::size_t root = std::min(svg.find("<svg"), svg.size());
  const std::string_view element = svg.substr(root, svg.find('>', root) - root);
  // The leading space keeps "width" from matching the end of "stroke-width".
  const std::string opening = " " + name + "=\"";
  float value = 0;
  if (const std::size_t at = element.find(opening); at != std::string_view::npos) {
    // Reading stops at the first character that is not part of a number, so "120px" gives 120.
    std::from_chars(element.data() + at + opening.size(), element.data() + element.size(), value);
  }
  return value;
}

std::shared_ptr<Sprite::Source> ReadSvg(const std::string& name) {
  auto source = std::make_shared<Sprite::Source>(Sprite::Source{name, Content::ReadBytes(kKind, name)});
  source->svgSize = {Attribute(source->svg, "width"), Attribute(source->svg, "height")};
  source->slice = Attribute(source->svg, "data-slice");
  // Catches a missing attribute too, since that reads as 0.
  if (source->svgSize.x <= 0 || source->svgSize.y <= 0) {
    throw ContentError("sprites/" + name + ": expected an <svg> element with a width and a height");
  }
  return source;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<const Texture> texture) {
  // A null texture leaves the sprite empty, so that it tests false.
  if (texture) _source = std::make_shared<Source>(Source{.texture = std::move(texture)});
}

Sprite Sprite::Load(std::string_view path) {
  // Without a slash, rfind gives npos, and adding 1 wraps to 0: the whole path is the name.
  std::string name(path.substr(path.rfind('/') + 1));
  // Holds the name by reference, so the second call tests what the alias stands for. The alias
  // table itself is no sprite.
  const auto exists = [&name] {
    return name != kAliases && (Content::Has(kKind, name) || Content::Has("portraits", name));
  };
  // A real file wins over an alias of the same name, and an alias is followed one step only.
  if (!exists() && Content::Has(kKind, kAliases)) name = Content::ReadData(kKind, kAliases)[name].Or(name);

  Sprite sprite;
  if (exists()) {
    sprite._source = Content::Cached<Source>(kKind, name, [&] {
      // An SVG wins over a portrait of the same name.
      return Content::Has(kKind, name) ? ReadSvg(name) : std::make_shared<Source>(Source{name});
    });
  }
  return sprite;
}

const std::string& Sprite::Name() const {
  static const std::string kNone;
  return _source ? _source->name : kNone;
}

Vec2 Sprite::NativeSize() const {
  if (IsScalable()) return _source->svgSize;
  // Asking a portrait for its size loads it.
  const auto texture = Render(0);
  return texture ? Vec2(texture->width, texture->height) : Vec2(0);
}

float Sprite::Slice() const { return _source ? _source->slice : 0; }

bool Sprite::IsScalable() const { return _source && !_source->svg.empty(); }

std::shared_ptr<const Texture> Sprite::Render(int pixelHeight) const {
  if (!_source) return nullptr;
  if (IsScalable()) {
    // Drawn to size, it needs no smaller copies, and a texture of one patch gets none.
    const std::shared_ptr<Texture> picture = DecodeTexture(_source->svg, pixelHeight);
    if (!picture) return nullptr;
    picture->patches.emplace_back(0, 0, picture->width, picture->height);
    ++picture->version;
    return picture;
  }
  // A null result is not remembered, so the next call tries again.
  if (!_source->texture) _source->texture = LoadPortrait(_source->name);
  return _source->texture;
}

void Read(const Data& data, Sprite& value, const ReadScope&) {
  // A null clears the value; an unknown name also leaves it empty, but is logged.
  value = data.IsNull() ? Sprite() : Sprite::Load(data.Text());
  if (!value && !data.IsNull()) Log::Error("{}: there is no sprite or portrait \"{}\"", data.Where(), data.Text());
}

}  // namespace engine
