#pragma once

#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/core/screen/panel.h"
#include "game/model/save/nrbf_records.h"

// The credits, and a carousel of the maker's other games. No context mediates them.

namespace game {

class IConfigService;
class ITrackingService;

enum class CreditsScreenEvent { Skip, OtherGames };

/// Rolls the credits, faster while a finger is on them.
class CreditsScreenView : public CoreView, public IPressHandler {
 public:
  Ref<ScrollView> ScrollRect;
  /// The share of the whole roll that passes in a second.
  float Speed = 0.01f;

  void Describe(Fields& fields) override;
  /// Starts from the top.
  void Init();

  void OnUpdate() override;
  void OnBackKey() override { DispatchDelayed(CreditsScreenEvent::Skip); }
  void OnPointerDown(const Pointer&) override { _pressed = true; }
  void OnPointerUp(const Pointer&) override { _pressed = false; }

 private:
  /// From 1 at the top to 0 at the end, where it stops.
  float _tempPosition = 0;
  bool _pressed = false;
};

class CreditsScreenMediator : public Mediator<CreditsScreenView> {
 public:
  void OnRegister() override;

 private:
  void LeaveFor(std::string screen);
};

enum class OtherGamesButtonEvent { Click };

class OtherGamesButtonView : public View {
 public:
  void Describe(Fields& fields) override;
};

/// Hides the button unless the configuration asks for it.
class OtherGamesButtonMediator : public Mediator<OtherGamesButtonView> {
 public:
  void OnRegister() override;

 private:
  Inject<IConfigService> configService;
};

/// One advertised application.
struct OtherGameData {
  int Id = 0;
  std::string BundleIdentifier;
  /// The address of its banner.
  std::string ImagePath;
  std::string Link;
  std::string AppStoreLink;
  /// Empty until the banner has been downloaded.
  Sprite Image;
  /// Whether it has been. A stored list holds no pictures, whatever it says here.
  bool IsReady = false;
};

struct OtherGamesDataList {
  std::vector<OtherGameData> List;
};

template <>
struct nrbf::Stored<OtherGameData> {
  static constexpr auto kName = "OtherGameData";
  static void Members(auto& member, auto& game) {
    member("Id", game.Id);
    member("BundleIdentifier", game.BundleIdentifier);
    member("ImagePath", game.ImagePath);
    member("Link", game.Link);
    member("AppStoreLink", game.AppStoreLink);
    member("IsReady", game.IsReady);
  }
};

enum class OtherGamesScreenEvent { Back, Previous, Next, Click };

class OtherGamesScreenView : public PanelView {
 public:
  Ref<Image> Banner;
  Ref<Object> LoadingIcon;
  Ref<Object> NextButton;
  Ref<Object> PreButton;

  void Describe(Fields& fields) override;
  void OnUpdate() override;
  void OnBackKey() override { Dispatch(OtherGamesScreenEvent::Back); }
  /// The loading icon takes the place of a picture that is empty.
  void ShowBanner(const Sprite& picture);
};

/// The list is the configuration's "OtherGamesData": Base64 of an MS-NRBF stream.
class OtherGamesScreenMediator : public Mediator<OtherGamesScreenView> {
 public:
  void OnRegister() override;

 private:
  void ReadGames();
  /// Does nothing for the current entry or one outside the list.
  void Show(int index);
  Routine DownloadBanner(int index);
  void OnClick();

  Inject<IConfigService> configService;
  Inject<ITrackingService> trackingService;
  std::vector<OtherGameData> _games;
  int _current = -1;
};

}  // namespace game
