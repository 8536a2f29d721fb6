#pragma once

#include <filesystem>
#include <vector>

/// What content/sounds/README.md describes, with the notes written out.
namespace sounds {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

/// One oscillator with its envelope and filters. Times are seconds, frequencies hertz.
struct Layer {
  Wave wave = Wave::Sine;
  double volume = 1;
  double pan = 0;
  double delay = 0;

  /// 0 follows the note.
  double pitch = 0;
  double ratio = 1;
  double glide = 1;
  double glideTime = 0.05;
  double vibrato = 0;
  double modulation = 0;
  double modulationRatio = 1;

  double attack = 0.002;
  double decay = 0.2;
  double sustain = 0;
  /// 0 lets it ring out whatever the note's length.
  double release = 0;
  /// Beats a second, each with the envelope started afresh; 0 for none.
  double chop = 0;

  double lowPass = 0;
  double sweep = 1;
  double sweepTime = 0.1;
  double resonance = 0;
  double highPass = 0;
  double drive = 0;
};

using Instrument = std::vector<Layer>;

struct Note {
  double start = 0;
  double length = 0;
  double pitch = 0;
  double volume = 1;
};

struct Voice {
  Instrument instrument;
  std::vector<Note> notes;
  double volume = 1;
  double pan = 0;
  double reverb = 0;
};

struct Recipe {
  double seconds = 0;
  bool loop = false;
  /// The level that the loudest sample is brought to, in decibels below full scale.
  double peak = -3;
  std::vector<Voice> voices;
};

/// Throws std::runtime_error, naming the file and the field, for a mistake in either file.
Recipe ReadRecipe(const std::filesystem::path& file, const std::filesystem::path& instrumentsFile);

}  // namespace sounds
