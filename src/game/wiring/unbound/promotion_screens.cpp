/*
 * Rolls the credits and runs a carousel of other games. The views turn input into events, and
 * their mediators answer by opening screens, moving through the list or following a link. The
 * carousel reads its list from the configuration once, when it is registered. Show then changes
 * the current entry, and a banner is downloaded when its entry is shown and kept in the list for
 * later visits.
 */
#include "game/wiring/unbound/promotion_screens.h"

#include "game/core/loading/picture_download.h"
#include "game/model/save/base64.h"
#include "game/services/tracking/tracking_service.h"
#include "game/services/unbound/config_service.h"
#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(CreditsScreenView);
REGISTER_COMPONENT(OtherGamesButtonView);
REGISTER_COMPONENT(OtherGamesScreenView);

void CreditsScreenView::Describe(Fields& fields) {
  CoreView::Describe(fields);
  fields.Require("ScrollRect", ScrollRect);
  fields("Speed", Speed);
  fields.Operation("OnSkip", &CreditsScreenView::OnBackKey);
  fields.Operation("OnOtherGames", [this] { DispatchDelayed(CreditsScreenEvent::OtherGames); });
}

void CreditsScreenView::Init() {
  _tempPosition = 1;
  ScrollRect->SetNormalizedPosition({1, _tempPosition});
}

void CreditsScreenView::OnUpdate() {
  constexpr float kPressedFactor = 3;
  if (_tempPosition <= 0) return;
  // At the default Speed of 0.01 the whole roll takes 100 seconds, or about 33 while pressed. The
  // lower bound makes it end at exactly 0, where the check above stops further work.
  _tempPosition = std::max(0.f, _tempPosition - Speed * (_pressed ? kPressedFactor : 1) * Time::Delta());
  ScrollRect->SetNormalizedPosition({1, _tempPosition});
}

void CreditsScreenMediator::OnRegister() {
  Listen(view, CreditsScreenEvent::Skip, [this] { LeaveFor(BaseGameElement::MainScreen); });
  Listen(view, CreditsScreenEvent::OtherGames, [this] { LeaveFor(BaseGameElement::OtherGamesScreen); });
  view->Init();
}

void CreditsScreenMediator::LeaveFor(std::string screen) {
  OpenScreen(std::move(screen));
  object->Destroy();
}

void OtherGamesButtonView::Describe(Fields& fields) {
  fields.Operation("OnClick", [this] { Dispatch(OtherGamesButtonEvent::Click); });
}

void OtherGamesButtonMediator::OnRegister() {
  Listen(view, OtherGamesButtonEvent::Click, [this] {
    OpenScreen(BaseGameElement::OtherGamesScreen);
    object->Destroy();
  });
  object->SetActive(configService->GetBoolValue(EnumName(BaseConfigKey::OtherGames)));
}

void OtherGamesScreenView::Describe(Fields& fields) {
  fields.Require("Banner", Banner);
  fields.Require("LoadingIcon", LoadingIcon);
  fields.Require("NextButton", NextButton);
  fields.Require("PreButton", PreButton);
  fields.Operation("OnBack", &OtherGamesScreenView::OnBackKey);
  fields.Operation("OnPrevious", [this] { Dispatch(OtherGamesScreenEvent::Previous); });
  fields.Operation("OnNext", [this] { Dispatch(OtherGamesScreenEvent::Next); });
  fields.Operation("OnClick", [this] { Dispatch(OtherGamesScreenEvent::Click); });
}

void OtherGamesScreenView::OnUpdate() {
  constexpr float kDegreesPerSecond = 120;
  // One full turn takes three seconds, whatever the frame rate.
  LoadingIcon->SetLocalEuler(LoadingIcon->LocalEuler() - Vec3(0, 0, kDegreesPerSecond * Time::Delta()));
}

void OtherGamesScreenView::ShowBanner(const Sprite& picture) {
  Banner->sprite = picture;
  Banner->SetEnabled(static_cast<bool>(picture));
  LoadingIcon->SetActive(!picture);
}

void OtherGamesScreenMediator::OnRegister() {
  Listen(view, OtherGamesScreenEvent::Previous, [this] { Show(_current - 1); });
  Listen(view, OtherGamesScreenEvent::Next, [this] { Show(_current + 1); });
  Listen(view, OtherGamesScreenEvent::Click, &OtherGamesScreenMediator::OnClick);
  Listen(view, OtherGamesScreenEvent::Back, [this] { GoBackFrom(*object); });
  ReadGames();
  // _current starts at -1, so entry 0 counts as a change and is really shown.
  Show(0);
}

void OtherGamesScreenMediator::ReadGames() {
  const std::string text = configService->GetStringValue(EnumName(BaseConfigKey::OtherGamesData));
  try {
    _games = nrbf::Deserialize<std::vector<OtherGameData>>(DecodeBase64(text).value_or(""));
  } catch (const nrbf::FormatError&) {
    // Replaces the message but keeps the exception type, so a handler for FormatError still
    // catches it.
    throw nrbf::FormatError("Keep backing fields!");
  }
  // The stream carries no pictures. An entry stored as ready would keep Show from ever downloading
  // its banner.
  for (OtherGameData& game : _games) game.IsReady = false;
  // Looks for the running application, which should not advertise itself. The search goes from the
  // back, so if the identifier occurs twice just the last entry is removed.
  const auto self = std::find_if(_games.rbegin(), _games.rend(), [](const OtherGameData& game) {
    return game.BundleIdentifier == Host().application->Facts().identifier;
  });
  // The base of a reverse iterator lies one past its element, hence the step. For a match at index
  // 2, self.base() is at 3 and std::next(self).base() is at 2.
  if (self != _games.rend()) _games.erase(std::next(self).base());
}

void OtherGamesScreenMediator::Show(int index) {
  if (index == _current || index < 0 || index >= std::ssize(_games)) return;
  _current = index;
  // With three entries the first hides the previous button and the last hides the next button; a
  // single entry hides both.
  view->PreButton->SetActive(index > 0);
  view->NextButton->SetActive(index + 1 < std::ssize(_games));
  // The picture may still be empty. The loading icon then shows until DownloadBanner brings the
  // banner.
  view->ShowBanner(_games[index].Image);
  if (!_games[index].IsReady && IsWebAddress(_games[index].ImagePath)) Start(DownloadBanner(index));
}

Routine OtherGamesScreenMediator::DownloadBanner(int index) {
  const std::shared_ptr<Texture> picture = PictureIn(co_await FetchPicture(_games[index].ImagePath));
  // IsReady stays false after a failed download, so showing the entry again makes another attempt.
  if (!picture) co_return;
  _games[index].Image = Sprite(picture);
  _games[index].IsReady = true;
  // The player may have moved on during the download. The picture is kept in any case, but put on
  // screen just when its entry is still the current one.
  if (index == _current) view->ShowBanner(_games[index].Image);
}

void OtherGamesScreenMediator::OnClick() {
  // With an empty list _current is still -1 and must not be used as an index.
  if (_games.empty()) return;
  const OtherGameData& game = _games[_current];
  trackingService->Event("OtherGames", game.BundleIdentifier);
  if (IsWebAddress(game.Link) || game.Link.starts_with("market://")) Host().application->OpenUrl(game.Link);
}

}  // namespace game
