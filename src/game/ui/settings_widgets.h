#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/translate.h"

// Each changes the player's settings in memory and applies the change at once. The panel they sit on saves.

namespace game {

class IBasePlayerModel;
struct SettingsVo;

enum class VolumeControlEvent { Update, ToggleMute, Mute, Unmute };

class IVolumeControlView {
 public:
  virtual ~IVolumeControlView() = default;

  /// 1 for on, 0 for off.
  virtual float Level() const = 0;
  /// Anything above 0 is on.
  virtual void SetLevel(float level) = 0;
};

/// Switches a kind of sound on and off.
class VolumeControlView : public View, public IVolumeControlView {
 public:
  Ref<Object> UnmuteIcon;
  Ref<Object> MuteIcon;

  void Describe(Fields& fields) override;
  float Level() const override { return UnmuteIcon->IsActiveSelf() ? 1 : 0; }
  void SetLevel(float level) override;
  void OnToggleVolume();
};

class MusicControlView : public VolumeControlView {};
class EffectsControlView : public VolumeControlView {};

class VolumeControlMediator : public Mediator<IVolumeControlView> {
 public:
  void OnRegister() override;
  /// In decibels.
  float GetMasterLevel() const;

 protected:
  VolumeControlMediator(const char* parameter, float SettingsVo::*setting) : _parameter(parameter), _setting(setting) {}

 private:
  void Apply();

  Inject<IBasePlayerModel> playerModel;
  const char* _parameter;
  float SettingsVo::*_setting;
};

class MusicControlMediator : public VolumeControlMediator {
 public:
  MusicControlMediator();
};

class EffectsControlMediator : public VolumeControlMediator {
 public:
  EffectsControlMediator();
};

enum class QualitySelectorEvent {
  Update,  ///< int: 0 for the level before, 1 for the next.
};

class QualitySelectorView : public View {
 public:
  Ref<Translate> LabelTransator;
  /// The label's key at every level; the picture tells which level it is.
  std::string QualityLevelLanguageKeyPrefix = "QualityLevel_";
  int LevelCount = 3;
  Ref<Image> ImageField;
  /// One for each level.
  std::vector<Sprite> Sprites;

  void Describe(Fields& fields) override;
  void SetLevel(int level);
  /// The buttons give 0 for the level before and 1 for the next.
  void OnQualityClick(int value) { Dispatch(QualitySelectorEvent::Update, value); }
};

class QualitySelectorMediator : public Mediator<QualitySelectorView> {
 public:
  void OnRegister() override;

 private:
  int StoredLevel() const;
  void OnStepped(int direction);

  Inject<IBasePlayerModel> playerModel;
};

enum class LanguageSelectorEvent { Update };

class LanguageSelectorView : public View {
 public:
  /// May be empty.
  Ref<Text> LanguageLabel;

  void Describe(Fields& fields) override;
  void SetLanguage(std::string text);
  /// The button's action.
  void OnLanguageClick() { Dispatch(LanguageSelectorEvent::Update); }
};

class LanguageSelectorMediator : public Mediator<LanguageSelectorView> {
 public:
  void OnRegister() override;
  void OnRemove() override { availableLanguages.clear(); }

 private:
  const std::string& ShownCode() const { return availableLanguages[currentLanguageIndex]; }
  void SelectNext();

  Inject<IBasePlayerModel> playerModel;
  Inject<ILocalizationService> localizationService;
  std::vector<std::string> availableLanguages;
  std::size_t currentLanguageIndex = 0;
};

}  // namespace game
