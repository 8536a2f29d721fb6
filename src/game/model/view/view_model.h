#pragma once

#include "game/core/localization/localization_service.h"

namespace game {

class IPurchaseService;
class LobbyCameraView;

/// What a screen's view may do without going through its mediator.
class IViewModel {
 public:
  virtual ~IViewModel() = default;

  virtual void PlayAudio(std::string_view key) = 0;
  /// Opens that panel as a pop-up. The coin shop waits for the store.
  virtual void ChangeScreen(std::string_view name) = 0;
  virtual void OpenSettingsPanel() = 0;
  /// Opens the panel of that record once the store is ready.
  virtual void OpenCoinShopPanel(Payload panelVo) = 0;
  /// Empty when there is no such text.
  template <class... Args>
  std::string GetText(std::string_view key, const Args&... arguments) const {
    return Localization().GetText(key, arguments...);
  }

  /// Empty while no lobby is loaded.
  Ref<LobbyCameraView> LobbyCamera;

 private:
  virtual const ILocalizationService& Localization() const = 0;
};

class ViewModel : public Service, public IViewModel {
 public:
  void OnPostConstruct() override;
  void PlayAudio(std::string_view key) override;
  void ChangeScreen(std::string_view name) override;
  void OpenSettingsPanel() override;
  void OpenCoinShopPanel(Payload panelVo) override;

 private:
  const ILocalizationService& Localization() const override { return *localizationService; }

  Inject<ILocalizationService> localizationService;
  Inject<IPurchaseService> purchaseService;
};

/// The base of views that use the view model.
class ModelView : public View {
 protected:
  Inject<IViewModel> model;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
