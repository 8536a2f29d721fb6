#pragma once

#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "game/core/prelude.h"

// Small components that any panel or scene may carry. None of the game's own does.

namespace game {

/// Counts the Text beside it up or down to a number. At the end it calls the operation "NextAnimation"
/// of every component on its object and above.
class ScoreText : public Component {
 public:
  /// The share of the remaining distance that one frame covers at full speed.
  float Duration = 0.3f;
  /// SetValue starts the count. It is cleared when the component starts.
  bool AutoPlay = false;
  /// "0" for whole numbers, "0.0" for tenths, and so on. It is set back to "0" when the component starts.
  std::string Format = "0";
  std::string PreText;
  std::string PostText;
  Color EndColor = kWhite;
  bool ChangeColor = false;

  /// The number that shows.
  float Value() const { return _value; }
  /// The number to count to.
  void SetValue(float target);
  void Play();

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool HasArrived() const { return std::abs(_targetValue - _value) <= 0.01f; }
  void Finish();

  float _value = 0;
  float _targetValue = 0;
  bool _animating = false;
};

/// Its operation "PlayNext", for animation events, calls "NextAnimation" as a ScoreText does.
class TriggerNextAnimation : public Component {
 public:
  void Describe(Fields& fields) override;
  void PlayNext();
};

/// Fits the orthographic Camera beside it to a design frame whose top left corner is the world's origin.
class ResizeCamera : public Component {
 public:
  /// In pixels.
  float DesignAspectHeight = 1920;
  float DesignAspectWidth = 1080;
  /// Pixels for each world unit, and a factor on that.
  float Ppu = 32;
  float PpuScale = 1;
  /// Centred from side to side in the frame.
  std::vector<Ref<Object>> AlignList;

  void Describe(Fields& fields) override;
  void OnAwake() override { Resize(); }
  void Resize();

 private:
  /// Height over width.
  float _designAspect = 0;
};

/// Keeps pictures in the preferences.
namespace TextureStore {

/// Null stores that there is none.
void Write(std::string_view key, const Texture* picture);
/// Null when there is none, or what is stored is no picture.
std::shared_ptr<Texture> Read(std::string_view key);

}  // namespace TextureStore

/// Offers a picture, a line and a link to the platform's share sheet.
class ShareAppLink : public Component {
 public:
  std::string TextKey = "AppShareTitle";
  std::string Link;
  Sprite Image;

  void Describe(Fields& fields) override;
  /// With the wording of TextKey.
  void Share();
  void ShareScore(const std::string& text);
};

/// As it starts, gives the mesh beside it the material of the same name as the game knows it now: one whose bundle has
/// been unloaded since it was read is read afresh.
class ShaderFix : public Component {
 public:
  void OnStart() override;
};

}  // namespace game
