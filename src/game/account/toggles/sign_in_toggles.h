#pragma once

#include "game/account/sign_in/authentication.h"

namespace game {

enum class GooglePlayToggleEvent { Click };
enum class GameCenterToggleEvent { Click };

/// A button that signs in to a provider and out again, with a Translate label below it.
class SignInToggleView : public View {
 public:
  /// Captions that stay as the template has them. Either may be empty.
  Ref<Object> Label;
  Ref<Object> TMPLabel;
  /// Shown while the player is signed in.
  Ref<Object> LogoutButton;

  void Describe(Fields& fields) override;
  void SetKey(std::string key);

 protected:
  explicit SignInToggleView(EventKey click) : _click(click) {}

 private:
  EventKey _click;
};

class GooglePlayToggleView : public SignInToggleView {
 public:
  GooglePlayToggleView() : SignInToggleView(GooglePlayToggleEvent::Click) {}
};

class GameCenterToggleView : public SignInToggleView {
 public:
  GameCenterToggleView() : SignInToggleView(GameCenterToggleEvent::Click) {}
};

class GooglePlayToggleMediator : public Mediator<GooglePlayToggleView> {
 public:
  void OnRegister() override;

 private:
  static bool IsMine(const Event& report) { return report.TryAs<ServiceType>() == ServiceType::GooglePlay; }
  void OnClick();
  void OnLoggedIn(const Event& report);
  void OnLoginError(const Event& report);
  void OnLogout(const Event& report);
  void ShowSignedIn(bool signedIn);

  Inject<IAuthenticationProvider> authProvider{ServiceType::GooglePlay};
  /// A click is waiting for the provider's report.
  bool _busy = false;
};

/// No provider is bound for this service, so its toggle reacts to nothing.
class GameCenterToggleMediator : public Mediator<GameCenterToggleView> {};

}  // namespace game
