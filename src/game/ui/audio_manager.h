#pragma once

#include "engine/audio/audio.h"
#include "game/core/prelude.h"

namespace game {

class IBaseGameModel;
class IBasePlayerModel;

/// The three sources of the first scene. They play the clips of content/sounds, by name.
class AudioManager : public View {
 public:
  /// The music.
  Ref<AudioSource> StartedSong;
  /// Jingles.
  Ref<AudioSource> EndSong;
  /// Effects, one at a time.
  Ref<AudioSource> PlaySoundEffect;

  void Describe(Fields& fields) override;
};

class AudioManagerMediator : public Mediator<AudioManager> {
 public:
  void OnRegister() override;
  /// Fades the second source out over a second of game time, and pauses it.
  void stopSong() { Start(FadeOut()); }

 private:
  void ApplyVolumes();
  /// Silences the setting, or brings it back to what it was.
  void Toggle(float& setting, float& restored);
  void SetMuted(bool muted);

  void PlayEffect(const std::string& clip);
  void PlayJingle(const std::string& clip);
  void StartSong(std::string_view clip);
  void ResumeSong();
  Routine FadeIn();
  Routine FadeOut();

  Inject<IBasePlayerModel> playerModel;
  Inject<IBaseGameModel> baseGameModel;

  float _musicTemp = 1;
  float _effectsTemp = 1;
  /// A failure that comes after the win is none.
  bool _levelIsWon = false;
};

}  // namespace game
