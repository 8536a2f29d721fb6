/*
 * Checks the smaller parts of the game: sound and settings switches, music fades, the swipe, the
 * on-screen keyboard and the timer. The first group boots the game and compares three places that
 * have to agree, namely the stored settings, the engine's state and what the widget shows. The
 * keyboard and the timer need only the engine and do without the booted game. Many expected values
 * depend on how much time has passed, and on whether it is game time.
 */
#include "engine/input/input.h"
#include "engine/render/lighting.h"
#include "game/core/audio/play_sound.h"
#include "game/core/screen/panel.h"
#include "game/core/settings/keyboard_avoider.h"
#include "game/core/swipe/swipe_manager.h"
#include "game/core/time/timer.h"
#include "game/model/player/player_model.h"
#include "game/ui/audio_manager.h"
#include "game/ui/settings_widgets.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

class WidgetsTest : public GameTest {
 protected:
  WidgetsTest() { Boot(); }

  // A reference into the player's own settings, so a value written here is what the game reads
  // next.
  static SettingsVo& Settings() { return *Get<IPlayerModel>().Settings; }
  static float Decibels(const char* parameter) { return AudioMixer::Main()->Decibels(parameter); }
};

TEST_F(WidgetsTest, EachSoundSwitchRoundsAndFlipsItsOwnSetting) {
  Settings().Music = 0.8f;
  Settings().Effects = 0;
  Drive("open SettingsSampler");
  // Opening the panel is enough to round 0.8 up to 1 in the settings, with no tap needed.
  EXPECT_EQ(Settings().Music, 1);
  EXPECT_EQ(Decibels(kMusicVolume), 0);
  EXPECT_LE(Decibels(kEffectsVolume), -80);

  Drive("tap MusicControl\ntap EffectsControl");
  EXPECT_EQ(Settings().Music, 0);
  EXPECT_EQ(Settings().Effects, 1);
  EXPECT_LE(Decibels(kMusicVolume), -80);
  EXPECT_EQ(Decibels(kEffectsVolume), 0);
  EXPECT_EQ(Driver().Named("MusicControl/Off").size(), 1u);
}

TEST_F(WidgetsTest, QualityAndLanguageGoRoundAndApplyAtOnce) {
  Settings().Quality = 9;
  Settings().Language = "ar";
  Drive("open SettingsSampler");
  // The stored 9 lies beyond the last level, 2, and a step up leads to 0, as it would from 2. The
  // last step down wraps the other way, from 0 to 2.
  for (const auto& [tap, level] : {std::pair{"tap Higher", 0}, {"tap Higher", 1}, {"tap Lower", 0}, {"tap Lower", 2}}) {
    Drive(tap);
    EXPECT_EQ(Settings().Quality, level);
    EXPECT_EQ(Quality::Level(), level);
    EXPECT_EQ(FindComponent<QualitySelectorView>()->ImageField->sprite.Name(), fmt::format("quality{}", level));
  }
  // Only 0 and 1 step; any other number shows and applies the level that is stored.
  Quality::SetLevel(0);
  // The settings still hold 2 from the last tap while the engine was just put at 0, so reading 2
  // in both shows that the stored level was applied again.
  FindComponent<QualitySelectorView>()->OnQualityClick(5);
  EXPECT_EQ(Settings().Quality, 2);
  EXPECT_EQ(Quality::Level(), 2);

  // A selector with fewer pictures than levels is refused as it is read, before a step could reach past them.
  const Data fewer = Data::Parse(R"({"template": "QualitySelector", "QualitySelectorView":
      {"LabelTransator": "Name", "ImageField": "Level", "Sprites": ["quality0", "quality1"]}})",
                                 "test");
  EXPECT_THROW(Template("Fewer", fewer).Instantiate(), ContentError);

  Drive("tap LanguageSelector");
  // Arabic is the last of the languages, so the tap wraps round to English.
  EXPECT_EQ(Settings().Language, "en");
  EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), "en");
  EXPECT_EQ(FindComponent<LanguageSelectorView>()->LanguageLabel->text, "EN");
}

TEST_F(WidgetsTest, OneEffectPlaysAtATimeAndJinglesBesideIt) {
  const Ref<AudioManager> audio = FindComponent<AudioManager>();
  Dispatch(AudioEvent::Play2, AudioClipKey::MissionComplate);
  PlaySound(AudioClipKey::Chest);
  PlaySound(AudioClipKey::Button);
  // The button's sound came while the chest was still playing and was dropped, not queued. The
  // jingle has a source of its own and goes on.
  EXPECT_EQ(audio->PlaySoundEffect->Clip.Name(), "chest");
  EXPECT_TRUE(audio->EndSong->IsPlaying());

  Dispatch(AudioEvent::Mute);
  // The jingle's source is left out of the mute.
  EXPECT_TRUE(audio->StartedSong->Mute && audio->PlaySoundEffect->Mute && !audio->EndSong->Mute);

  ASSERT_TRUE(PassUntil([&] { return !audio->PlaySoundEffect->IsPlaying(); }));
  // An unknown sound must not occupy the source, or the button after it would stay silent.
  PlaySound("no such sound");
  PlaySound(AudioClipKey::Button);
  EXPECT_EQ(audio->PlaySoundEffect->Clip.Name(), "button");
}

TEST_F(WidgetsTest, StoppingTheSecondSourceFadesItOutFirst) {
  const Ref<AudioManager> audio = FindComponent<AudioManager>();
  Dispatch(AudioEvent::Play2, "SuccessSong");
  audio->object->Get<AudioManagerMediator>()->stopSong();
  Pass(0.5);
  // The fade takes about a second: half the volume is left after 0.5 seconds, and after 1.2 the
  // source has stopped.
  EXPECT_NEAR(audio->EndSong->Volume, 0.5f, 0.1f);
  EXPECT_TRUE(audio->EndSong->IsPlaying());
  Pass(0.7);
  EXPECT_FALSE(audio->EndSong->IsPlaying());
}

TEST_F(WidgetsTest, MusicFadesInOnGameTimeAndFollowsTheSettings) {
  const Ref<AudioSource> song = FindComponent<AudioManager>()->StartedSong;
  Dispatch(AudioEvent::StartGameplay);
  EXPECT_THAT(song->Clip.Name(), testing::MatchesRegex("Gameplay[123]"));
  Pass(0.5);
  Time::SetScale(0);
  Pass(2);
  // The two seconds at scale 0 add nothing to the fade. With the 0.6 below it has run for 1.1
  // seconds and is complete.
  EXPECT_NEAR(song->Volume, 0.5f, 0.1f);
  Time::SetScale(1);
  Pass(0.6);
  EXPECT_EQ(song->Volume, 1);

  Settings().Music = 0.8f;
  Dispatch(AudioEvent::ToggleMusic);
  EXPECT_LE(Decibels(kMusicVolume), -80);
  Dispatch(AudioEvent::ToggleMusic);
  // The second toggle brings the music back at the stored 0.8, and 20 * log10(0.8) is about -1.94.
  EXPECT_NEAR(Decibels(kMusicVolume), -1.94f, 0.01f);

  // A level below zero, as a hand-edited save may hold, is silence too, and no number the mixer cannot use.
  for (const auto& [level, decibels] : {std::pair{1.f, 0.f}, {0.05f, -144.f}, {0.f, -144.f}, {-0.5f, -144.f}}) {
    // By the formula 0.05 would be about -26 decibels, but a level this small already counts as
    // silence.
    EXPECT_EQ(LinearToDecibel(level), decibels) << level;
  }
}

TEST_F(WidgetsTest, OnlyALongQuickSwipeDownLaysTheSquadDown) {
  Drive("open SettingsSampler");
  Object::Create("Swipes")->Add<SwipeManager>();
  Frames();
  const auto& layDowns = Watch(TrooperEvent::LayDown);
  const Vec2 start{60, 500};
  const struct {
    Vec2 movement;
    double heldSeconds;
    bool laysDown;
  } cases[] = {{{0, -150}, 0, true}, {{51, -141}, 0, true}, {{75, -130}, 0, false},
               {{0, -99}, 0, false}, {{0, 150}, 0, false},  {{0, -150}, 0.7, false}};
  for (const auto& [movement, heldSeconds, laysDown] : cases) {
    // The list is not emptied between cases, so only what each case adds is counted.
    const std::size_t before = layDowns.size();
    InputFeed::FingerDown(1, start);
    Pass(0.1 + heldSeconds);
    InputFeed::FingerMove(1, start + movement);
    Frames();
    InputFeed::FingerUp(1, start + movement);
    Frames(2);
    EXPECT_EQ(layDowns.size() - before, laysDown ? 1u : 0u) << movement.x << "," << movement.y << " " << heldSeconds;
  }

  // Two fingers turn the camera: the one left down when the first lifts began elsewhere, and is no swipe.
  const std::size_t before = layDowns.size();
  InputFeed::FingerDown(1, start);
  InputFeed::FingerDown(2, start + Vec2{0, -200});
  Frames();
  InputFeed::FingerUp(1, start);
  Frames();
  // The second finger went down at 300 and moves only 10. Measured from the first finger's start
  // at 500 it would be 210 down, and so a swipe.
  InputFeed::FingerMove(2, start + Vec2{0, -210});
  Frames();
  InputFeed::FingerUp(2, start + Vec2{0, -210});
  Frames(2);
  EXPECT_EQ(layDowns.size(), before);
}

struct DeviceWithKeyboard : platform::IApplication {
  const platform::ApplicationFacts& Facts() const override { return facts; }
  void OpenUrl(std::string_view, std::function<void()>) override {}
  bool HasNetwork() const override { return false; }
  std::optional<float> OnScreenKeyboardHeight() const override { return keyboard; }

  platform::ApplicationFacts facts;
  // Empty while no keyboard is shown.
  std::optional<float> keyboard;
};

using KeyboardAvoiderTest = EngineTest;

TEST_F(KeyboardAvoiderTest, ClearsTheKeyboardWithoutLeavingTheScreen) {
  const auto device = std::make_shared<DeviceWithKeyboard>();
  host.application = device;
  Screen::Resize({960, 540});
  const Ref<Object> canvas =
      Spawn(R"({"Canvas": {}, "children": [{"Widget": {"Position": [0, 10]}, "KeyboardAvoider": {}}]})");
  // The widget has to move even while game time stands still.
  Time::SetScale(0);
  // Each case starts where the one before left the widget, so the last one shows that it returns
  // to its place once the keyboard has gone.
  const std::pair<std::optional<float>, float> shiftByKeyboard[] = {{100, 0}, {200, 89}, {1, 335}, {std::nullopt, 0}};
  for (const auto& [keyboard, shift] : shiftByKeyboard) {
    device->keyboard = keyboard;
    Pass(2);
    EXPECT_NEAR(canvas->Child(0)->Get<Widget>()->AnchoredPosition().y, 10 + shift, 0.001f);
  }
}

using TimerTest = EngineTest;

// Written as letters: t for a tick before the end, T for the tick that reaches it, E for an end at
// which the timer is complete and already back at zero.
TEST_F(TimerTest, TicksThenEndsAndCountsOnlyWhileItRuns) {
  const Ref<Timer> timer = Object::Create("Timer")->Add<Timer>();
  timer->TotalTime = 0.09f;
  std::string heard;
  timer->TickEvent.Subscribe([&] { heard += timer->TimeElapsed >= timer->TotalTime ? 'T' : 't'; });
  const auto end =
      timer->EndEvent.Subscribe([&] { heard += timer->IsCompleted && timer->TimeElapsed == 0 ? 'E' : '?'; });
  // Nothing is heard from these frames, as the timer does not start by itself.
  Frames(2);

  timer->ResumeTime();
  Frames();
  timer->PauseTime();
  Frames(5);
  timer->ResumeTime();
  Frames(5);
  // One tick before the pause, none during it and two after it. The third tick is the first to
  // reach 0.09.
  EXPECT_EQ(heard, "ttTE");
  timer->ResetTime();
  // Three ticks make 0.1 seconds, so the time kept is that of the tick that crossed the total, not
  // the total itself.
  EXPECT_NEAR(timer->FinishTime, 0.1f, 0.001f);

  timer->EndEvent.Unsubscribe(end);
  timer->EndEvent.Subscribe([&] { heard += 'a'; });
  timer->EndEvent.Subscribe([&] {
    heard += 'b';
    timer->ResumeTime();
  });
  // With no time to run, each run ends in its first frame. The second subscriber resumes the
  // timer, so two frames give two whole runs.
  timer->TotalTime = 0;
  heard.clear();
  timer->ResumeTime();
  Frames(2);
  EXPECT_EQ(heard, "TabTab") << "in the order they subscribed, and a run started from the end goes on at once";
}

}  // namespace
}  // namespace game
