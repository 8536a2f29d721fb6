#pragma once

#include "game/core/localization/localization_service.h"

namespace game {

enum class TranslateEvent { KeyChanged, Start };

/// Keeps the text on its object filled with the wording of a key, in the current language.
class LocalizedLabel : public View {
 public:
  /// When empty, the object's name is the key.
  std::string Key;

  void Describe(Fields& fields) override { fields("Key", Key); }
  void Init();
  void SetKey(std::string key);
  /// Does nothing on an object without a text.
  void SetText(std::string value);

 protected:
  /// Null when the object has no text of the kind that this label fills.
  virtual std::string* Wording() const = 0;
};

/// For a text widget.
class Translate : public LocalizedLabel {
  std::string* Wording() const override;
};

/// For a text that stands in the world.
class TranslateMesh : public LocalizedLabel {
  std::string* Wording() const override;
};

class TranslateMediator : public Mediator<LocalizedLabel> {
 public:
  void OnRegister() override;

 private:
  void Refresh();

  Inject<ILocalizationService> localizationService;
};

class TranslateMeshMediator : public TranslateMediator {};

}  // namespace game
