/*
 * Checks sound sources in two ways. With no device, it follows IsPlaying as time passes; with
 * SDL's disk driver, it measures the loudest sample in the file that the mix is written to. The
 * driver is chosen by an environment variable, which has to be set before the device is opened.
 * The sound files beside the program are also compared with the lengths that their clips report.
 */
#include "engine/audio/audio.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/engine_test.h"

namespace {

using namespace engine;

constexpr int kWavHeaderBytes = 44;

class AudioTest : public EngineTest {
 protected:
  // The environment belongs to the whole process, so a driver left set here would reach the tests
  // that follow.
  ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

  static Ref<AudioSource> Source(std::string_view fields) {
    return Spawn(fmt::format(R"({{"AudioSource": {{{}}}}})", fields))->Get<AudioSource>();
  }

  /// The loudest sample of a file of 16-bit samples, 0 to 1.
  static float Peak(const std::filesystem::path& file, int headerBytes = 0) {
    std::vector<std::int16_t> samples((std::filesystem::file_size(file) - headerBytes) / 2);
    std::ifstream(file, std::ios::binary)
        .seekg(headerBytes)
        .read(reinterpret_cast<char*>(samples.data()), std::ssize(samples) * 2);
    // Kept as an int because the magnitude of the lowest sample, -32768, does not fit in 16 bits;
    // divided by 32768 it gives exactly 1.
    int peak = 0;
    for (const int sample : samples) peak = std::max(peak, std::abs(sample));
    return static_cast<float>(peak) / 32768;
  }

  /// How loud a source comes out of the mixer in a run of its own.
  float Heard(std::string_view fields, float effectsDecibels = 0) {
    const std::filesystem::path mixed = folder.Path() / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mixed.c_str(), 1);
    EXPECT_TRUE(Audio::OpenDevice(ProgramFolder() / "sounds"));
    AudioMixer::Main()->SetDecibels("SfxVol", effectsDecibels);
    Spawn(R"({"position": [0, 0, -30], "AudioListener": {}})");
    Frames();
    Source(fields)->Play();
    // A quarter of a second more than had been mixed by now.
    const auto enough = std::filesystem::file_size(mixed) + 44100;
    while (std::filesystem::file_size(mixed) < enough) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Restart();
    return Peak(mixed);
  }

  TempFolder folder;
};

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthInRealTimeWithNoDevice) {
  // A driver name that SDL does not know makes opening fail, and the sources must then keep time
  // by themselves.
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  EXPECT_FALSE(Audio::OpenDevice(ProgramFolder() / "sounds"));
  Time::SetScale(0);
  const auto once = Source(R"("Clip": "rotor", "PlayOnEnable": true)");
  const auto looping = Source(R"("Clip": "rotor", "PlayOnEnable": true, "Loop": true)");
  // Stops 0.1 short of the end; the next 0.2 goes 0.1 past it. The looping source shows that only
  // a clip without a loop ends there.
  Pass(once->Clip.Length() - 0.1);
  EXPECT_TRUE(once->IsPlaying());
  Pass(0.2);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(looping->IsPlaying());
  looping->object->SetActive(false);
  EXPECT_FALSE(looping->IsPlaying());
}

TEST_F(AudioTest, PlayGoesOnFromAPauseOnlyWithTheSameClip) {
  const auto same = Source(R"("Clip": "rotor", "PlayOnEnable": true)");
  const auto changed = Source(R"("Clip": "rotor", "PlayOnEnable": true)");
  // Leaves 0.3 seconds to play. The 5 seconds of pause must not use them up: after Play, 0.2
  // leaves 0.1, and another 0.2 passes the end. The source whose clip was changed is still playing
  // then, as it begins the new clip afresh.
  Pass(same->Clip.Length() - 0.3);
  same->Pause();
  changed->Pause();
  Pass(5);
  EXPECT_FALSE(same->IsPlaying());
  changed->Clip = AudioClip::Find("drone");
  same->Play();
  changed->Play();
  Pass(0.2);
  EXPECT_TRUE(same->IsPlaying());
  Pass(0.2);
  EXPECT_FALSE(same->IsPlaying());
  EXPECT_TRUE(changed->IsPlaying());

  // Looking up an unknown name in code gives a clip that does not play, whereas the same name in a
  // field of the JSON throws.
  changed->Clip = AudioClip::Find("no such sound");
  changed->Play();
  EXPECT_FALSE(changed->IsPlaying());
}

TEST_F(AudioTest, UnknownNamesAreRefused) {
  EXPECT_THROW(Source(R"("Clip": "no such sound")"), ContentError);
  EXPECT_THROW(Source(R"("Group": "no such group")"), ContentError);
  EXPECT_THROW(AudioMixer::Main()->SetDecibels("no such parameter", 0), std::invalid_argument);
}

TEST_F(AudioTest, EveryRecipeIsBuiltAudibleAndAsLongAsItsClip) {
  for (const std::string& name : Content::Names("sounds")) {
    const std::filesystem::path wav = ProgramFolder() / "sounds" / (name + ".wav");
    // One frame is 4 bytes, two channels of 16 bits, and there are 44100 frames in a second.
    const double seconds = static_cast<double>(std::filesystem::file_size(wav) - kWavHeaderBytes) / 4 / 44100;
    EXPECT_NEAR(seconds, AudioClip::Find(name).Length(), 1e-3) << name;
    // The lower bound catches a recipe that comes out as silence, the upper one a recipe close to
    // clipping.
    EXPECT_THAT(Peak(wav, kWavHeaderBytes), testing::AllOf(testing::Gt(0.05f), testing::Lt(0.9f))) << name;
  }
}

TEST_F(AudioTest, TheDeviceMixesByVolumeGroupAndDistance) {
  // Results are divided by the file's own peak, so the expected ratios do not depend on how loud
  // the recipe is.
  const float full = Peak(ProgramFolder() / "sounds/button.wav", kWavHeaderBytes);
  // -6 decibels is a factor of about 0.5, which together with the volume of 0.5 gives 0.25.
  EXPECT_NEAR(Heard(R"("Clip": "button", "Volume": 0.5)", -6) / full, 0.25f, 0.02f);
  // At 30 of a range of 90, a third of the loudness is lost and 0.67 remains. The effects level of
  // -144 must not touch a source in the Music group.
  EXPECT_NEAR(Heard(R"("Clip": "button", "Group": "Music", "Range": 90)", -144) / full, 0.67f, 0.02f);
  EXPECT_EQ(Heard(R"("Clip": "button", "Mute": true)"), 0);
}

}  // namespace
