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
  /// Applies the saved volumes.
  void OnInit();
  void SetMusic();
  void SetSfx();
  void OnToggleMusic();
  void OnToggleEffects();
  /// Silences the setting, or brings it back to what it was.
  static void Toggle(float& setting, float& restored);
  void SetMuted(bool muted);

  /// The clip of that name; none when there is no such clip.
  static AudioClip GetAudioClip(std::string_view name) { return AudioClip::Find(name); }
  /// One effect at a time: a request while one plays is dropped.
  void OnPlayAudio(const std::string& clip);
  /// A jingle on the second source, never dropped.
  void OnPlayAudio2(const std::string& clip);
  /// The next level track, drawn at random.
  void OnLoadLevel();
  void SuccessSong();
  void FailSong();
  void OnPause();
  void OnResume();
  void startSong(std::string_view clip);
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
