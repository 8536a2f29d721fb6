#pragma once

#include "game/core/screen/panel.h"
#include "game/model/collections.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IAdService;
class IDailyRewardModel;
class IPlayerModel;
class IWalletModel;
struct DailyRewardResponseVo;
struct DailyRewardVo;

enum class BoxingScreenEvent { EffectSound, Abort, Punch, AdPunch, PunchDone };

/// The punch machine's screen: the prizes of a five-day streak, and the roulette that picks among a day's three.
class BoxingScreenView : public PanelView {
 public:
  /// A child for each prize: an Image that takes the highlight, with a Text, and the picture as its second child.
  Ref<Object> Prizes;
  /// Its first child shows the highlighted prize.
  Ref<Object> ScreenPrize;
  /// A child with a Text for each day.
  Ref<Object> DaysContainer;
  Color PrizeColor = kWhite;
  Color SelectedColor = kWhite;
  Ref<Image> PunchButton;
  Ref<Object> AdPunchButton;
  Ref<Text> FreePunchTimer;

  void Describe(Fields& fields) override;
  void OnUpdate() override;
  void OnBackKey() override { OnAbortClick(); }

  void Punch() { Dispatch(BoxingScreenEvent::Punch); }
  void AdPunch();
  void OnAbortClick();

  /// `order` is the day of the streak, and `state` whether the free punch is due.
  void Setup(const SharedList<DailyRewardVo>& rewards, int order, bool state);
  void EnablePunchButton(bool enabled);
  /// Counts down to the next free punch; the arguments are PunchWait's.
  void SetPunchCounter(std::int64_t time, int duration);
  /// Flickers over the three prizes from `startPoint`, stops on prize `order`, and raises PunchDone.
  void StartAnimation(int order, int startPoint) { Start(PrizeSelector(kRouletteSeconds, order, startPoint)); }

 private:
  Routine Count(std::int64_t seconds);
  static constexpr float kRouletteSeconds = 4;

  Routine PrizeSelector(float totalTime, int order, int startPoint);
  void Highlight(int index);

  RoutineHandle _countdown;
};

class BoxingScreenMediator : public Mediator<BoxingScreenView> {
 public:
  void OnRegister() override;
  /// Sees to it that a punch which is cut short still pays, and frees the input.
  void OnRemove() override;

 private:
  void OnAbort();
  void OnEffectSound(std::string clip);
  void OnPunch();
  void OnAdPunch();
  void OnAdPunchClosed(std::string zone);
  void OnDailyRewardResponse(const Event& event);
  void ShowPunch(const DailyRewardResponseVo& answer);
  void OnPunchDone();
  void SetPunchButton();
  /// With the time of the last free punch.
  void SetPunchCounter();

  Inject<IPlayerModel> playerModel;
  Inject<IDailyRewardModel> dailyRewardModel;
  Inject<IWalletModel> walletModel;
  Inject<IAdService> adService;
  /// Of the punch that runs; otherwise empty.
  std::string _rewardKey;
  bool _adPunchPending = false;
  /// A punch or its ad runs, or the screen is closing. Leaving or punching now would lose a prize.
  bool _isBusy = false;
};

}  // namespace game
