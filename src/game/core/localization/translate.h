#pragma once

#include "game/core/localization/localization_service.h"

namespace game {

enum class TranslateEvent { KeyChanged, Start };

/// Keeps the Text on its object filled with the wording of a key, in the current language.
class LocalizedLabel : public View {
 public:
  /// When empty, the object's name is the key.
  std::string Key;

  void Describe(Fields& fields) override { fields("Key", Key); }
  void Init();
  void SetKey(std::string key);
  /// Does nothing on an object without a Text.
  void SetText(std::string value);
};

/// For a label on a panel.
class Translate : public LocalizedLabel {};
/// For a label that stands in the lobby's room.
class TranslateMesh : public LocalizedLabel {};

class TranslateMediator : public Mediator<LocalizedLabel> {
 public:
  void OnRegister() override;

 private:
  void Refresh();

  Inject<ILocalizationService> localizationService;
};

class TranslateMeshMediator : public TranslateMediator {};

}  // namespace game
