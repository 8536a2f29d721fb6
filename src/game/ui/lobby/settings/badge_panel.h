#pragma once

#include "engine/ui/controls.h"
#include "game/core/screen/panel.h"

namespace game {

class IFirebaseSyncService;
class ILocalizationService;

struct BadgePanelVo : IPanelVo {
  BadgePanelVo() : IPanelVo("BadgePanel", kPopupLayer) {}
};

enum class BadgePanelEvent {
  Save,  ///< The text that was entered.
  Close,
};

/// Takes the avatar id that the badge goes to, once, and shows it from then on.
class BadgePanelView : public CoreView {
 public:
  Ref<TextField> AvatarIdInput;
  Ref<Text> StatusLabel;
  Ref<Text> SavedIdLabel;
  Ref<Object> EntryGroup;
  Ref<Object> SavedGroup;
  Ref<Button> SaveButton;

  void Describe(Fields& fields) override;
  void OnBackKey() override { DispatchDelayed(BadgePanelEvent::Close); }
  void OnSaveClick();

  void ShowEntry();
  void ShowSaved(std::string_view info, std::int64_t id);
  /// An empty message clears the line.
  void ShowStatus(std::string_view message, bool isError);
  void SetSaveInteractable(bool interactable) { SaveButton->interactable = interactable; }
  void SetBusy(bool busy);
};

class BadgePanelMediator : public Mediator<BadgePanelView> {
 public:
  static constexpr std::int64_t AvatarIdMin = 100'324'358;
  static constexpr std::int64_t AvatarIdMax = 130'000'000;

  /// A whole number in the range, with white space around it allowed.
  static bool IsValidAvatarId(std::string_view text);

  void OnRegister() override;

 private:
  /// Shows the id that is saved, or else the entry.
  void ShowState(bool hasAvatarId, std::int64_t id);
  void ShowError(std::string_view key);
  void OnInputChanged(const std::string& text);
  void OnSave(const std::string& text);
  void Submit(std::int64_t id);

  Inject<IFirebaseSyncService> firebaseSyncService;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
