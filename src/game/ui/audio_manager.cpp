/*
 * Turns game events into sound on three sources: music, jingles and effects. Level starts, wins
 * and failures go through startSong, which swaps the music clip and fades it in, while pause and
 * resume act on that same source. Volume settings take another path: they are changed in the
 * player model and then written to the mixer, which leaves the music source's own Volume free for
 * the fade.
 */
#include "game/ui/audio_manager.h"

#include "game/core/audio/play_sound.h"
#include "game/core/events/events.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"

namespace game {

REGISTER_COMPONENT(AudioManager);

namespace {

constexpr int kLevelTracks = 3;
constexpr float kFadeSeconds = 1;

void Restart(AudioSource& source, const AudioClip& clip) {
  source.Stop();
  source.Clip = clip;
  source.Play();
}

}  // namespace

void AudioManager::Describe(Fields& fields) {
  fields.Require("StartedSong", StartedSong);
  fields.Require("EndSong", EndSong);
  fields.Require("PlaySoundEffect", PlaySoundEffect);
}

void AudioManagerMediator::OnRegister() {
  Listen(AudioEvent::Play, &AudioManagerMediator::OnPlayAudio);
  Listen(AudioEvent::ToggleEffects, &AudioManagerMediator::OnToggleEffects);
  Listen(AudioEvent::ToggleMusic, &AudioManagerMediator::OnToggleMusic);
  Listen(AudioEvent::StartGameplay, &AudioManagerMediator::OnLoadLevel);
  Listen(AudioEvent::Mute, [this] { SetMuted(true); });
  Listen(AudioEvent::UnMute, [this] { SetMuted(false); });
  Listen(AudioEvent::Play2, &AudioManagerMediator::OnPlayAudio2);

  Listen(GamePlayEvent::Failed, &AudioManagerMediator::FailSong);
  Listen(GamePlayEvent::AbortMission, &AudioManagerMediator::FailSong);
  Listen(GamePlayEvent::Successed, &AudioManagerMediator::SuccessSong);
  // The flag outlives the win, so that a Failed or AbortMission arriving afterwards does not
  // replace the success song. The next LevelLoaded clears it.
  Listen(ServerResponseEvent::ResultSuccessResponsed, [this] { _levelIsWon = true; });
  Listen(GamePlayEvent::LevelLoaded, [this] { _levelIsWon = false; });
  for (const auto interruption : {GamePlayEvent::LoadLevel, GamePlayEvent::Pause, GamePlayEvent::Map}) {
    Listen(interruption, &AudioManagerMediator::OnPause);
  }
  Listen(GamePlayEvent::Resume, &AudioManagerMediator::OnResume);
  Listen(GamePlayEvent::PlaySong, &AudioManagerMediator::OnResume);
  Listen(SystemEvent::StartGame, &AudioManagerMediator::OnInit);

  baseGameModel->Mixer = AudioMixer::Main();
}

void AudioManagerMediator::OnInit() {
  // Without saved settings the mixer keeps the volumes it has.
  if (!playerModel->Settings) return;
  SetMusic();
  SetSfx();
}

void AudioManagerMediator::SetMusic() {
  AudioMixer::Main()->SetDecibels(kMusicVolume, LinearToDecibel(playerModel->Settings->Music));
}

void AudioManagerMediator::SetSfx() {
  AudioMixer::Main()->SetDecibels(kEffectsVolume, LinearToDecibel(playerModel->Settings->Effects));
}

void AudioManagerMediator::OnToggleMusic() {
  Toggle(playerModel->Settings->Music, _musicTemp);
  SetMusic();
}

void AudioManagerMediator::OnToggleEffects() {
  Toggle(playerModel->Settings->Effects, _effectsTemp);
  SetSfx();
}

// A setting of 0.6 becomes 0 and leaves 0.6 in `restored`; the next call brings 0.6 back. A
// setting that was saved as 0 comes back as 1, the initial value of the temp fields.
void AudioManagerMediator::Toggle(float& setting, float& restored) {
  if (setting > 0) {
    restored = std::exchange(setting, 0);
  } else {
    setting = restored;
  }
}

// Acts on the sources and not on the mixer, so the volume settings survive a mute unchanged.
void AudioManagerMediator::SetMuted(bool muted) {
  view->StartedSong->Mute = muted;
  view->PlaySoundEffect->Mute = muted;
}

void AudioManagerMediator::OnPlayAudio(const std::string& clip) {
  if (!view->PlaySoundEffect->IsPlaying()) Restart(*view->PlaySoundEffect, GetAudioClip(clip));
}

void AudioManagerMediator::OnPlayAudio2(const std::string& clip) { Restart(*view->EndSong, GetAudioClip(clip)); }

// The drawn number is part of the clip's name: a 2 plays "Gameplay2". The tracks must therefore be
// numbered without gaps from 1.
void AudioManagerMediator::OnLoadLevel() { startSong(fmt::format("Gameplay{}", Random().Range(1, kLevelTracks + 1))); }

void AudioManagerMediator::SuccessSong() { startSong("SuccessSong"); }

/// After the level was won, a failure is none.
void AudioManagerMediator::FailSong() {
  if (!_levelIsWon) startSong("FailSong");
}

void AudioManagerMediator::OnPause() { view->StartedSong->Pause(); }

void AudioManagerMediator::OnResume() {
  // The check keeps a song that is already sounding from being started again.
  if (!view->StartedSong->IsPlaying()) view->StartedSong->Play();
}

void AudioManagerMediator::startSong(std::string_view clip) {
  // Has to come before Restart, which overwrites the outgoing clip.
  view->EndSong->Clip = view->StartedSong->Clip;
  // FadeIn runs only while the volume is below 1. Left at 1 from the song before, the new one
  // would start at full volume with no fade.
  view->StartedSong->Volume = 0;
  Restart(*view->StartedSong, GetAudioClip(clip));
  Start(FadeIn());
}

Routine AudioManagerMediator::FadeOut() {
  const Ref<AudioSource> song = view->EndSong;
  while (song->Volume > 0) {
    song->Volume = std::max(0.f, song->Volume - Time::Delta() / kFadeSeconds);
    co_await NextFrame();
  }
  song->Pause();
}

Routine AudioManagerMediator::FadeIn() {
  const Ref<AudioSource> song = view->StartedSong;
  while (song->Volume < 1) {
    // A frame of 0.02 seconds adds 0.02. The cap makes the last step land on exactly 1, which ends
    // the loop.
    song->Volume = std::min(1.f, song->Volume + Time::Delta() / kFadeSeconds);
    co_await NextFrame();
  }
}

}  // namespace game
