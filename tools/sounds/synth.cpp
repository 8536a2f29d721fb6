/*
 * Renders a recipe to stereo frames by synthesising each layer of each voice note by note and
 * adding the results to one track. Sound makes a mono sample run without regard to the note's
 * start or volume, so Render can reuse it for repeated notes, and MixIn applies both along with
 * the pan. Voices with reverb are also mixed into a separate send, which Reverberate turns into
 * echoes on the track once all voices are in. Finish comes last, because folding a loop and
 * measuring the peak need the complete sum. The noise generator starts from its default seed and
 * is shared by all layers, so their order affects the noise they get.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

namespace sounds {
namespace {

using Samples = std::vector<float>;

constexpr double kPi = std::numbers::pi;
constexpr double kTick = 1.0 / kSampleRate;
/// After this many time constants a decay is 60 dB down.
constexpr double kRingOut = 7;
// Room after the recipe's end for notes and echoes to ring; anything later is dropped.
constexpr double kTailSeconds = 4;
constexpr double kVibratoRate = 5.2;
// The last tenth of a recipe that does not loop fades to silence.
constexpr double kFadeOutShare = 0.1;

std::size_t FramesIn(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

/// Falls from 1 towards 0, one sample at a time.
class Fall {
 public:
  // The time constant is in seconds and must be above 0; after that long the value is 1/e, about
  // 0.37.
  explicit Fall(double timeConstant) : _factor(std::exp(-kTick / timeConstant)) {}
  double Next() { return _value *= _factor; }

 private:
  double _factor;
  double _value = 1;
};

/// Rounds off the jump of a saw or square wave, which would otherwise fold back as whistles.
double Smoothing(double phase, double step) {
  // Right after the wrap this is -1 and right before it nearly 1, as is the saw itself, so
  // subtracting it brings both sides to 0.
  if (phase < step) return -std::pow(phase / step - 1, 2);
  if (phase > 1 - step) return std::pow((phase - 1) / step + 1, 2);
  return 0;
}

// Floor also lifts negative phases, which modulation can cause: -0.25 becomes 0.75.
double Wrapped(double phase) { return phase - std::floor(phase); }

double Oscillate(Wave wave, double phase, double step, std::minstd_rand& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Triangle:
      // The offset of 0.75 makes it start at 0 and rise like the sine, reaching 1 at phase 0.25.
      return 4 * std::abs(Wrapped(phase + 0.75) - 0.5) - 1;
    case Wave::Saw:
      return 2 * phase - 1 - Smoothing(phase, step);
    case Wave::Square:
      // The wave jumps up at 0 and down at 0.5, hence the opposite signs.
      return (phase < 0.5 ? 1 : -1) + Smoothing(phase, step) - Smoothing(Wrapped(phase + 0.5), step);
    case Wave::Noise:
      break;
  }
  return 2.0 * static_cast<double>(noise()) / std::minstd_rand::max() - 1;
}

/// A two-pole state-variable filter, stable however fast its cut-off moves.
class Filter {
 public:
  struct Bands {
    double low;
    double high;
  };

  Bands Pass(double input, double cutoff, double resonance) {
    // The tangent grows without bound towards half the sample rate, so the cut-off is held at 0.45
    // of it, 19845 Hz.
    const double gain = std::tan(kPi * std::min(cutoff * kTick, 0.45));
    // Without resonance this is the flattest response; the cap keeps damping above 0, where the
    // filter would ring on.
    const double damping = std::numbers::sqrt2 * (1 - std::min(resonance, 0.95));
    // Solves band and low for the same sample, as each depends on the other.
    const double band = (_band + gain * (input - _low)) / (1 + gain * (gain + damping));
    const double low = _low + gain * band;
    _band = 2 * band - _band;
    _low = 2 * low - _low;
    return {low, input - damping * band - low};
  }

 private:
  double _band = 0;
  double _low = 0;
};

Samples Sound(const Layer& layer, const Note& note, std::minstd_rand& noise) {
  const double held = note.length + kRingOut * layer.release;
  const double rung = layer.attack + kRingOut * layer.decay;
  // Sustained or chopped layers do not die away by themselves, so the note sets their length.
  // Others end when the decay has rung out, or earlier if a release cuts them short.
  const bool lasts = layer.sustain > 0 || layer.chop > 0;
  Samples samples(FramesIn(lasts ? held : layer.release > 0 ? std::min(held, rung) : rung));

  const double pitch = (layer.pitch > 0 ? layer.pitch : note.pitch) * layer.ratio;
  // In frames: a chop of 10 restarts the envelope every 4410. Without chop it runs once.
  const std::size_t beat = layer.chop > 0 ? FramesIn(1 / layer.chop) : samples.size();
  Fall glide(layer.glideTime), sweep(layer.sweepTime), decay(layer.decay), release(std::max(layer.release, kTick));
  Filter lowPass, highPass;
  double phase = 0;
  double modulator = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double time = static_cast<double>(i) * kTick;
    if (i % beat == 0) decay = Fall(layer.decay);
    const double rise = static_cast<double>(i % beat) * kTick / layer.attack;
    // The decay advances only after the attack is over, so it starts from the peak and settles at
    // the sustain level.
    double level = rise < 1 ? rise : std::lerp(layer.sustain, 1.0, decay.Next());
    // Multiplying lets the release begin at whatever level the envelope has reached, without a
    // jump.
    if (layer.release > 0 && time > note.length) level *= release.Next();

    // Starts at glide times the pitch and settles on the pitch: a glide of 2 falls from an octave
    // above.
    double step = pitch * kTick * std::lerp(1.0, layer.glide, glide.Next());
    // Vibrato swells in over the first third of a second.
    if (layer.vibrato != 0)
      step *= 1 + layer.vibrato * std::min(1.0, 3 * time) * std::sin(2 * kPi * kVibratoRate * time);
    // Divided by 2 pi because phase counts in cycles. Scaling by the level makes the tone grow
    // duller as the note fades.
    const double bend =
        layer.modulation != 0 ? layer.modulation * level * std::sin(2 * kPi * modulator) / (2 * kPi) : 0;
    double value = Oscillate(layer.wave, Wrapped(phase + bend), step, noise);
    phase = Wrapped(phase + step);
    modulator = Wrapped(modulator + step * layer.modulationRatio);

    if (layer.lowPass > 0) {
      value = lowPass.Pass(value, layer.lowPass * std::lerp(1.0, layer.sweep, sweep.Next()), layer.resonance).low;
    }
    if (layer.highPass > 0) value = highPass.Pass(value, layer.highPass, 0).high;
    value *= level;
    // After the envelope, so loud parts distort more; before the volume, so that does not alter
    // the tone.
    if (layer.drive > 0) value = std::tanh(value * layer.drive);
    samples[i] = static_cast<float>(value * layer.volume);
  }
  return samples;
}

void MixIn(std::vector<Frame>& track, const Samples& samples, std::size_t start, double volume, double pan) {
  // Keeps the power constant across the pan: the centre gives both sides cos(pi/4), about 0.71,
  // and -1 only the left.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
  const auto left = static_cast<float>(volume * std::cos(angle));
  const auto right = static_cast<float>(volume * std::sin(angle));
  for (std::size_t i = 0; i < samples.size() && start + i < track.size(); ++i) {
    track[start + i].left += samples[i] * left;
    track[start + i].right += samples[i] * right;
  }
}

/// A hall: parallel damped echoes, blurred by all-pass delays. `spread` sets the two ears apart.
void Reverberate(const std::vector<Frame>& input, std::vector<Frame>& output, float Frame::*ear, std::size_t spread) {
  constexpr float kFeedback = 0.8f;
  constexpr float kDamping = 0.35f;
  constexpr float kLevel = 0.18f;
  Samples wet(input.size());
  for (const std::size_t delay : {1213, 1367, 1499, 1627, 1777, 1949}) {
    Samples line(delay + spread);
    float dulled = 0;
    for (std::size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      wet[i] += line[at];
      // A low-pass inside the feedback, so high frequencies die out sooner with each echo.
      dulled = line[at] + (dulled - line[at]) * kDamping;
      line[at] = (input[i].left + input[i].right) * kLevel + dulled * kFeedback;
    }
  }
  for (const std::size_t delay : {571, 389, 211}) {
    Samples line(delay + spread);
    for (std::size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      const float fed = wet[i] + line[at] * 0.5f;
      wet[i] = line[at] - fed * 0.5f;
      line[at] = fed;
    }
  }
  for (std::size_t i = 0; i < wet.size(); ++i) output[i].*ear += wet[i];
}

void Finish(std::vector<Frame>& track, const Recipe& recipe) {
  // At least one frame, since the length is a divisor below.
  const std::size_t length = std::max<std::size_t>(1, FramesIn(recipe.seconds));
  // The modulo lets a tail longer than the loop go round several times.
  for (std::size_t i = length; recipe.loop && i < track.size(); ++i) {
    track[i % length].left += track[i].left;
    track[i % length].right += track[i].right;
  }
  track.resize(length);

  // The tiny floor avoids dividing by 0 for a silent recipe.
  float peak = 1e-9f;
  for (const Frame& frame : track) peak = std::max({peak, std::abs(frame.left), std::abs(frame.right)});
  // A peak of -6 dB gives about 0.5. It is measured before the fade-out, which can only lower it.
  const double gain = std::pow(10, recipe.peak / 20) / peak;
  for (std::size_t i = 0; i < length; ++i) {
    const double left = 1 - static_cast<double>(i) / static_cast<double>(length);
    const auto level = static_cast<float>(gain * (recipe.loop ? 1 : std::min(1.0, left / kFadeOutShare)));
    track[i] = {track[i].left * level, track[i].right * level};
  }
}

}  // namespace

std::vector<Frame> Render(const Recipe& recipe) {
  std::vector<Frame> track(FramesIn(recipe.seconds + kTailSeconds));
  std::vector<Frame> send(track.size());
  std::minstd_rand noise;
  for (const Voice& voice : recipe.voices) {
    for (const Layer& layer : voice.instrument) {
      // A piece plays the same few notes again and again.
      std::map<std::pair<double, std::size_t>, Samples> played;
      for (const Note& note : voice.notes) {
        // A new key yields an empty run, which is the sign to synthesise it. Volume and start stay
        // out of the key because MixIn applies them.
        Samples& samples = played[{note.pitch, FramesIn(note.length)}];
        if (samples.empty()) samples = Sound(layer, note, noise);
        const std::size_t start = FramesIn(note.start + layer.delay);
        const double volume = voice.volume * note.volume;
        MixIn(track, samples, start, volume, voice.pan + layer.pan);
        if (voice.reverb > 0) MixIn(send, samples, start, volume * voice.reverb, 0);
      }
    }
  }
  Reverberate(send, track, &Frame::left, 0);
  Reverberate(send, track, &Frame::right, 37);
  Finish(track, recipe);
  return track;
}

}  // namespace sounds
