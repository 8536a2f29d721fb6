/*
 * Drives the settings controls for music, effects, quality and language. Each mediator loads the
 * stored setting into its view on registration, then on a view event changes the setting, applies
 * it and updates what is shown. The two volume controls share one base and differ only in the
 * mixer parameter and the settings field they pass to it.
 */
#include "game/ui/settings_widgets.h"

#include "engine/audio/audio.h"
#include "engine/render/lighting.h"
#include "game/core/audio/play_sound.h"
#include "game/core/names/letter_case.h"
#include "game/model/player/player_model.h"

namespace game {

REGISTER_COMPONENT(MusicControlView);
REGISTER_COMPONENT(EffectsControlView);
REGISTER_COMPONENT(QualitySelectorView);
REGISTER_COMPONENT(LanguageSelectorView);

void VolumeControlView::Describe(Fields& fields) {
  fields.Require("UnmuteIcon", UnmuteIcon);
  fields.Require("MuteIcon", MuteIcon);
  fields.Operation("OnToggleVolume", &VolumeControlView::OnToggleVolume);
}

void VolumeControlView::SetLevel(float level) {
  const bool on = level > 0;
  UnmuteIcon->SetActive(on);
  MuteIcon->SetActive(!on);
}

void VolumeControlView::OnToggleVolume() {
  // Flips between the two ends: 1 becomes 0 and 0 becomes 1.
  SetLevel(1 - Level());
  Dispatch(VolumeControlEvent::Update);
}

MusicControlMediator::MusicControlMediator() : VolumeControlMediator(kMusicVolume, &SettingsVo::Music) {}

EffectsControlMediator::EffectsControlMediator() : VolumeControlMediator(kEffectsVolume, &SettingsVo::Effects) {}

// The view must get the stored level before Apply runs, because Apply writes the view's level back
// into the settings and would otherwise overwrite the saved value.
void VolumeControlMediator::OnRegister() {
  Listen(view, VolumeControlEvent::Update, &VolumeControlMediator::Apply);
  view->SetLevel(*playerModel->Settings.*_setting);
  Apply();
}

float VolumeControlMediator::GetMasterLevel() const { return AudioMixer::Main()->Decibels(_parameter); }

void VolumeControlMediator::Apply() {
  AudioMixer::Main()->SetDecibels(_parameter, LinearToDecibel(view->Level()));
  *playerModel->Settings.*_setting = view->Level();
}

void QualitySelectorView::Describe(Fields& fields) {
  fields.Require("LabelTransator", LabelTransator);
  fields("QualityLevelLanguageKeyPrefix", QualityLevelLanguageKeyPrefix);
  fields("LevelCount", LevelCount);
  fields.Require("ImageField", ImageField);
  fields.Require("Sprites", Sprites);
  fields.Operation("OnQualityClick", &QualitySelectorView::OnQualityClick);
  // The later code relies on this: StoredLevel and OnStepped need at least one level for their
  // clamp and remainder, and SetLevel looks up a sprite by level.
  if (LevelCount < 1 || std::ssize(Sprites) != LevelCount) fields.Source().Fail("expected one sprite for each level");
}

void QualitySelectorView::SetLevel(int level) {
  LabelTransator->SetKey(QualityLevelLanguageKeyPrefix);
  ImageField->sprite = Sprites.at(level);
}

void QualitySelectorMediator::OnRegister() {
  Listen(view, QualitySelectorEvent::Update, &QualitySelectorMediator::OnStepped);
  view->SetLevel(StoredLevel());
}

// A saved value outside the range is pulled to its nearest end: with 4 levels, 7 reads as 3.
int QualitySelectorMediator::StoredLevel() const {
  return std::clamp<int>(playerModel->Settings->Quality, 0, view->LevelCount - 1);
}

// Direction 1 steps up, 0 steps down, and other values keep the level. With 4 levels, up from 3
// gives (3 + 1 + 4) % 4 = 0 and down from 0 gives (0 - 1 + 4) % 4 = 3; the added count keeps the
// remainder from going negative.
void QualitySelectorMediator::OnStepped(int direction) {
  const int step = direction == 1 ? 1 : direction == 0 ? -1 : 0;
  const int level = (StoredLevel() + step + view->LevelCount) % view->LevelCount;
  playerModel->Settings->Quality = static_cast<std::int16_t>(level);
  view->SetLevel(level);
  Quality::SetLevel(level);
}

void LanguageSelectorView::Describe(Fields& fields) {
  fields("LanguageLabel", LanguageLabel);
  fields.Operation("OnLanguageClick", &LanguageSelectorView::OnLanguageClick);
}

void LanguageSelectorView::SetLanguage(std::string text) {
  if (LanguageLabel) LanguageLabel->text = std::move(text);
}

void LanguageSelectorMediator::OnRegister() {
  Listen(view, LanguageSelectorEvent::Update, &LanguageSelectorMediator::SelectNext);
  availableLanguages = localizationService->GetLanguageCodeList();
  const auto saved = std::ranges::find(availableLanguages, playerModel->Settings->Language);
  // A saved code that is not in the list selects the first language for display; the setting
  // itself stays as it was until the player steps on.
  currentLanguageIndex = saved == availableLanguages.end() ? 0 : saved - availableLanguages.begin();
  view->SetLanguage(ToUpper(ShownCode()));
}

void LanguageSelectorMediator::SelectNext() {
  // Wraps round after the last language: with 3 of them, index 2 goes to 0. The list must not be
  // empty, or this divides by zero.
  currentLanguageIndex = (currentLanguageIndex + 1) % availableLanguages.size();
  view->SetLanguage(ToUpper(ShownCode()));
  playerModel->Settings->Language = ShownCode();
  localizationService->SetLanguageByCode(ShownCode());
}

}  // namespace game
