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

void Restart(AudioSource& source, std::string_view clip) {
  source.Stop();
  source.Clip = AudioClip::Find(clip);
  source.Play();
}

}  // namespace

void AudioManager::Describe(Fields& fields) {
  fields.Require("StartedSong", StartedSong);
  fields.Require("EndSong", EndSong);
  fields.Require("PlaySoundEffect", PlaySoundEffect);
}

void AudioManagerMediator::OnRegister() {
  Listen(AudioEvent::Play, &AudioManagerMediator::PlayEffect);
  Listen(AudioEvent::Play2, &AudioManagerMediator::PlayJingle);

  Listen(SystemEvent::StartGame, &AudioManagerMediator::ApplyVolumes);
  Listen(AudioEvent::ToggleMusic, [this] { Toggle(playerModel->Settings->Music, _musicTemp); });
  Listen(AudioEvent::ToggleEffects, [this] { Toggle(playerModel->Settings->Effects, _effectsTemp); });
  Listen(AudioEvent::Mute, [this] { SetMuted(true); });
  Listen(AudioEvent::UnMute, [this] { SetMuted(false); });

  Listen(AudioEvent::StartGameplay,
         [this] { StartSong(fmt::format("Gameplay{}", Random().Range(1, kLevelTracks + 1))); });
  Listen(GamePlayEvent::Successed, [this] { StartSong("SuccessSong"); });
  Listen(ServerResponseEvent::ResultSuccessResponsed, [this] { _levelIsWon = true; });
  Listen(GamePlayEvent::LevelLoaded, [this] { _levelIsWon = false; });
  Listen(GamePlayEvent::Failed, [this] {
    if (!_levelIsWon) StartSong("FailSong");
  });
  Listen(GamePlayEvent::AbortMission, [this] { StartSong("FailSong"); });
  for (const auto interruption : {GamePlayEvent::LoadLevel, GamePlayEvent::Pause, GamePlayEvent::Map}) {
    Listen(interruption, [this] { view->StartedSong->Pause(); });
  }
  Listen(GamePlayEvent::Resume, &AudioManagerMediator::ResumeSong);
  Listen(GamePlayEvent::PlaySong, &AudioManagerMediator::ResumeSong);

  baseGameModel->Mixer = AudioMixer::Main();
}

void AudioManagerMediator::ApplyVolumes() {
  if (!playerModel->Settings) return;
  AudioMixer::Main()->SetDecibels(kMusicVolume, LinearToDecibel(playerModel->Settings->Music));
  AudioMixer::Main()->SetDecibels(kEffectsVolume, LinearToDecibel(playerModel->Settings->Effects));
}

void AudioManagerMediator::Toggle(float& setting, float& restored) {
  if (setting > 0) {
    restored = std::exchange(setting, 0);
  } else {
    setting = restored;
  }
  ApplyVolumes();
}

void AudioManagerMediator::SetMuted(bool muted) {
  view->StartedSong->Mute = muted;
  view->PlaySoundEffect->Mute = muted;
}

void AudioManagerMediator::PlayEffect(const std::string& clip) {
  if (!view->PlaySoundEffect->IsPlaying()) Restart(*view->PlaySoundEffect, clip);
}

void AudioManagerMediator::PlayJingle(const std::string& clip) { Restart(*view->EndSong, clip); }

void AudioManagerMediator::StartSong(std::string_view clip) {
  view->EndSong->Clip = view->StartedSong->Clip;
  view->StartedSong->Volume = 0;
  Restart(*view->StartedSong, clip);
  Start(FadeIn());
}

void AudioManagerMediator::ResumeSong() {
  if (!view->StartedSong->IsPlaying()) view->StartedSong->Play();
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
    song->Volume = std::min(1.f, song->Volume + Time::Delta() / kFadeSeconds);
    co_await NextFrame();
  }
}

}  // namespace game
