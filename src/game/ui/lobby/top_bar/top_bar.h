#pragma once

#include "engine/ui/controls.h"
#include "game/core/events/lobby_events.h"
#include "game/model/enums.h"
#include "game/model/view/view_model.h"

namespace game {

class IConfigModel;
class IPlayerModel;
class IWalletModel;

/// The groups that a screen wants to see; the payload of GamePlayEvent::UpdatePlayerDetail.
using TopBarState = std::vector<TopBarElements>;

/// The strip above every panel: the player, the balances and the way to the settings. It moves on real time.
class TopBarView : public ModelView {
 public:
  Ref<Slider> XpBar;  ///< From 0 to 100.
  Ref<Text> LevelLabel;
  Ref<Text> SoftLabel;  ///< Coins.
  Ref<Text> MedalLabel;
  /// The groups, each named as its TopBarElements and holding one button.
  std::vector<Ref<Widget>> objs;
  Ref<Image> ProfileImage;
  /// While set, the bar hides again after each count.
  bool LevelRunning = false;

  void Describe(Fields& fields) override;
  void OnStart() override;

  /// Slides these groups in, and the others out one after another; or puts the others out of sight at once.
  void Show(const TopBarState& groups, bool hideAtOnce = false);
  /// Counts to the amount from the number on show. Only coins and medals have a label.
  void SetCurrency(CurrencyType currency, int amount, float seconds, float delay);

 private:
  void Count(const Ref<Text>& label, double from, double to, float seconds, float delay);
  void OnCoinClick();
  void OnSettingsClicked();
  void OnProfileClick();
};

class TopBarMediator : public Mediator<TopBarView> {
 public:
  void OnRegister() override;

 private:
  void OnUpdatePlayerDetail(const Event& event);
  void OnBalanceUpdated(CurrencyType currency);
  void OnChangeProfileImage(const Event& event);
  void OnRestartApp();
  void ShowLevel();
  void ShowExperience();

  Inject<IPlayerModel> playerModel;
  Inject<IWalletModel> walletModel;
  Inject<IConfigModel> configModel;
  TopBarState _lastState;
};

/// Shows the player's picture on the image, or switches its object off when there is none.
void ShowPhoto(Image& image, const std::shared_ptr<Texture>& photo);

}  // namespace game
