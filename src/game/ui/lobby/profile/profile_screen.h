#pragma once

#include "engine/ui/controls.h"
#include "game/core/records/records.h"
#include "game/core/screen/panel.h"
#include "game/core/screen/test_markers.h"
#include "game/model/view/view_model.h"

namespace game {

class IConfigModel;
class IFirebaseSyncService;
class IPlayerModel;

/// Answers BackendEvent::Profile from the player's record.
class ProfileCommand : public Command {
  void Execute() override;

  Inject<IPlayerModel> playerModel;
};

enum class ProfileScreenEvent {
  Close,
  Reset,
  CheckUserName,  ///< The name as it was entered.
};

class ProfileScreenView : public ModelView, public IPanelView, public IntegrationTestable<ProfileScreenEvent> {
 public:
  Ref<Text> Level;
  /// The name entry. It shows only while the player types.
  Ref<TextField> FakeInputField;
  Ref<Text> ResponseText;
  Ref<Slider> Xp;  ///< From 0 to 100.
  Ref<Text> UserName;
  /// May be empty.
  Ref<Text> UserIdLabel;
  /// Never shown. May be empty.
  Ref<Object> GameCenterButton;
  Ref<Object> GooglePlayButton;
  Ref<Object> EditButton;
  /// They pop in, in this order, at every fill.
  std::vector<Ref<Object>> ScreenElements;
  Ref<Image> ProfileImage;

  void Describe(Fields& fields) override;
  void OnBackKey() override { Dispatch(ProfileScreenEvent::Close); }
  void OnClickReset() { Dispatch(ProfileScreenEvent::Reset); }

  void HideElements();
  void SetProfileData(const std::string& userName, std::string level, float xp);
  /// An empty identifier hides the label.
  void SetUserId(const std::string& id);
  void ShowResponseText(std::string_view text, bool success, const std::string& userName);

 private:
  void ShowElements();
  void ShowName(const std::string& userName);
  void OnClickEditButton();
  void OnEditEnd();
};

class ProfileScreenMediator : public Mediator<ProfileScreenView> {
 public:
  /// In UTF-16 code units.
  static constexpr int MaxNameLength = 24;

  void OnRegister() override;

 private:
  void ListenToSignIn();
  void AskAgain();
  void Init(const ProfileResponseVo& profile);
  void SetPhoto();
  void Rename(const Event& event);
  void Close() { GoBackFrom(*object); }

  Inject<IConfigModel> configModel;
  Inject<IPlayerModel> playerModel;
  Inject<ILocalizationService> localizationService;
  Inject<IFirebaseSyncService> firebaseSyncService;
};

}  // namespace game
