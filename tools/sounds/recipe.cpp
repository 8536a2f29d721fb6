/*
 * Turns the JSON of a recipe, and of the instruments it names, into the plain structs the
 * synthesiser plays, with symbolic notes worked out to a start, a length and a frequency.
 * ReadRecipe takes tempo, lengths and chords first, because the voices need them to place their
 * notes and pick their chords. The recipe, its voices and their layers are each read through a
 * Record, which supplies defaults, remembers which fields were asked for and builds error messages
 * from the path to a field. Each reader ends with RejectUnknown, so a misspelt field is an error
 * rather than silently ignored.
 */
#include "recipe.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace sounds {
namespace {

using Json = nlohmann::json;
/// In semitones, with middle C at 60.
using Chord = std::vector<int>;

constexpr int kOctave = 12;
// A4, the note at 440 Hz, which x and o stand for as well.
constexpr int kConcertA = 69;
// Volume of a note written o; other notes play at 1.
constexpr double kSoftHit = 0.45;

/// A JSON object whose every member must be asked for.
class Record {
 public:
  Record(const Json& json, std::string where) : _json(json), _where(std::move(where)) {
    if (!json.is_object()) Fail("", "an object");
  }

  // The fallback fixes the type as well as the default: beside 0.002 a text is refused as not
  // being a number. A Json fallback accepts a value of whatever kind and leaves the check to the
  // caller.
  template <class T>
  T Get(const std::string& name, T fallback) {
    _asked.insert(name);
    try {
      return _json.value(name, fallback);
    } catch (const Json::type_error&) {
      Fail(name, std::string("a value of the kind ") + Json(fallback).type_name());
    }
  }

  // The fallback is checked too, so one of 0 makes the field compulsory.
  double Positive(const std::string& name, double fallback) {
    const double value = Get(name, fallback);
    if (value <= 0) Fail(name, "a number above 0");
    return value;
  }

  // Has to follow the last Get, since a field not yet asked for counts as unknown.
  void RejectUnknown() const {
    for (const auto& member : _json.items()) {
      if (!_asked.contains(member.key())) Fail(member.key(), "no such field");
    }
  }

  std::string Where(const std::string& name) const { return _where + name; }
  // Produces, for example, "a.json: Voices[0].Instrument[1].Decay: expected a number above 0".
  [[noreturn]] void Fail(const std::string& name, const std::string& expected) const {
    throw std::runtime_error(Where(name) + ": expected " + expected);
  }

 private:
  // Only a reference, so the JSON must outlive the record.
  const Json& _json;
  std::string _where;
  std::set<std::string> _asked;
};

// The last two arguments turn on exceptions and the skipping of comments. A file that cannot be
// opened reads as empty, so it also ends as a parse error under its name.
Json Parse(const std::filesystem::path& file) {
  try {
    return Json::parse(std::ifstream(file), nullptr, true, true);
  } catch (const Json::exception& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

// Bars and repeated separators vanish, so bar lines take up no time: "C4 | E4" split at spaces
// gives C4 and E4.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; std::getline(stream, word, separator);) {
    if (!word.empty() && word != "|") words.push_back(word);
  }
  return words;
}

Layer ReadLayer(Record record) {
  static const std::map<std::string, Wave> kWaves = {{"Sine", Wave::Sine},
                                                     {"Triangle", Wave::Triangle},
                                                     {"Saw", Wave::Saw},
                                                     {"Square", Wave::Square},
                                                     {"Noise", Wave::Noise}};
  static const std::map<std::string, double Layer::*> kNumbers = {{"Volume", &Layer::volume},
                                                                  {"Pan", &Layer::pan},
                                                                  {"Delay", &Layer::delay},
                                                                  {"Pitch", &Layer::pitch},
                                                                  {"Ratio", &Layer::ratio},
                                                                  {"Glide", &Layer::glide},
                                                                  {"Vibrato", &Layer::vibrato},
                                                                  {"Modulation", &Layer::modulation},
                                                                  {"ModulationRatio", &Layer::modulationRatio},
                                                                  {"Sustain", &Layer::sustain},
                                                                  {"Release", &Layer::release},
                                                                  {"Chop", &Layer::chop},
                                                                  {"LowPass", &Layer::lowPass},
                                                                  {"Sweep", &Layer::sweep},
                                                                  {"Resonance", &Layer::resonance},
                                                                  {"HighPass", &Layer::highPass},
                                                                  {"Drive", &Layer::drive}};

  Layer layer;
  const auto wave = kWaves.find(record.Get<std::string>("Wave", "Sine"));
  if (wave == kWaves.end()) record.Fail("Wave", "one of Sine, Triangle, Saw, Square, Noise");
  layer.wave = wave->second;
  // The member's initial value serves as the fallback, so the defaults live in Layer alone.
  for (const auto& [name, field] : kNumbers) layer.*field = record.Get(name, layer.*field);
  // The synthesiser divides by these four times, so 0 must not get through.
  layer.attack = record.Positive("Attack", layer.attack);
  layer.decay = record.Positive("Decay", layer.decay);
  layer.glideTime = record.Positive("GlideTime", layer.glideTime);
  layer.sweepTime = record.Positive("SweepTime", layer.sweepTime);
  // Start times become unsigned frame numbers, so neither this nor a note's From may be negative.
  if (layer.delay < 0) record.Fail("Delay", "a number from 0 up");
  // A sustained layer is rendered for the note plus its release; without a release it would break
  // off abruptly at the sustain level.
  if (layer.sustain > 0 && layer.release <= 0) record.Fail("Release", "a number above 0 beside a Sustain");
  record.RejectUnknown();
  return layer;
}

Instrument ReadInstrument(const Json& layers, const std::string& where) {
  if (!layers.is_array()) throw std::runtime_error(where + ": expected a list of layers");
  Instrument instrument;
  for (const Json& layer : layers) {
    // The layer is not in the list yet, so the size is its index, counted from 0.
    instrument.push_back(ReadLayer({layer, where + "[" + std::to_string(instrument.size()) + "]."}));
  }
  return instrument;
}

/// "C4", "F#3+A3+C#4" or "Bb2".
Chord ReadChord(const std::string& text, const Record& record, const std::string& field) {
  // A letter's index is its distance from C in semitones, with dots in the places of the black
  // keys: D is 2, A is 9.
  constexpr std::string_view kLetters = "C.D.EF.G.A.B";
  Chord chord;
  for (const std::string& name : Split(text, '+')) {
    const std::size_t letter = kLetters.find(name.front());
    // A sharp gives 1, a flat -1. Three characters with something else in the middle give 0 and
    // then fail the length check below.
    const int accidental = name.size() == 3 ? (name[1] == '#') - (name[1] == 'b') : 0;
    if (letter == std::string_view::npos || !std::isdigit(name.back()) || name.size() != (accidental ? 3 : 2)) {
      record.Fail(field, "a note such as C4 or F#3, found " + name);
    }
    // Octave 0 starts at 12, so C4 is 0 + 12 * 5 = 60, F#3 is 5 + 1 + 48 = 54 and Bb2 is 11 - 1 +
    // 36 = 46.
    chord.push_back(static_cast<int>(letter) + accidental + kOctave * (name.back() - '0' + 1));
  }
  if (chord.empty()) record.Fail(field, "a note, found " + text);
  return chord;
}

/// What the voices of one recipe share. Lengths are in beats.
struct Score {
  double beatSeconds;
  double length;
  double chordLength;
  std::vector<Chord> chords;

  // A digit picks one note of the chord current at that beat and * takes all of it; a word that is
  // not a symbol is spelt-out notes. ReadNotes deals with - and . before it gets here.
  Chord Resolve(const std::string& word, double beat, const Record& voice) const {
    if (word == "x" || word == "o") return {kConcertA};
    const bool degree = word.size() == 1 && word[0] >= '1' && word[0] <= '9';
    if (!degree && word != "*") return ReadChord(word, voice, "Notes");
    if (chords.empty()) voice.Fail("Notes", "Chords in the recipe for the note " + word);
    // Chords change every chordLength beats and start over after the last. The small addend keeps
    // a beat that rounding left just short of a boundary, such as 3.9999999 with chords of 4
    // beats, from getting the chord before.
    const Chord& chord = chords[static_cast<std::size_t>(beat / chordLength + 1e-6) % chords.size()];
    if (!degree) return chord;
    // Digits beyond the chord's size continue an octave higher: in C4+E4+G4, 5 gives octave 4 / 3
    // = 1 and index 1, which is E5.
    const auto [octave, index] = std::div(word[0] - '1', static_cast<int>(chord.size()));
    return {chord[index] + kOctave * octave};
  }
};

// Lays the words on a grid of Step beats, going round the list until To is reached. Four words
// with a Step of 0.5 and a To of 8 make 16 steps, so the list plays four times.
std::vector<Note> ReadNotes(Record& voice, const Score& score) {
  const Json text = voice.Get("Notes", Json("x"));
  std::vector<std::string> words;
  // Iterating over a single JSON text yields that text once, so a text and a list of texts take
  // the same path.
  for (const Json& line : text) {
    if (!line.is_string()) voice.Fail("Notes", "a text or a list of texts");
    for (std::string& word : Split(line, ' ')) words.push_back(std::move(word));
  }
  if (words.empty()) voice.Fail("Notes", "at least one note");
  // Without a Step the words share the recipe's length evenly: 4 words in 8 beats last 2 beats
  // each.
  const double step = voice.Positive("Step", score.length / static_cast<double>(words.size()));
  const double from = voice.Get("From", 0.0);
  const double to = voice.Get("To", from + step * static_cast<double>(words.size()));
  const int shift = kOctave * voice.Get("Octave", 0);
  if (from < 0) voice.Fail("From", "a number from 0 up");

  std::vector<Note> notes;
  // Index of the first note of the latest word, so that - lengthens a whole chord. After a rest it
  // equals the number of notes, and - then prolongs nothing.
  std::size_t sounding = 0;
  for (long i = 0; i < std::lround((to - from) / step); ++i) {
    const std::string& word = words[static_cast<std::size_t>(i) % words.size()];
    const double beat = from + step * static_cast<double>(i);
    if (word == "-") {
      for (std::size_t held = sounding; held < notes.size(); ++held) notes[held].length += step * score.beatSeconds;
      continue;
    }
    sounding = notes.size();
    if (word == ".") continue;
    for (const int semitone : score.Resolve(word, beat, voice)) {
      // Equal temperament around A4: semitone 60 without a shift gives 440 * 2^(-9/12), about
      // 261.6 Hz.
      const double pitch = 440 * std::exp2(static_cast<double>(semitone + shift - kConcertA) / kOctave);
      notes.push_back({beat * score.beatSeconds, step * score.beatSeconds, pitch, word == "o" ? kSoftHit : 1});
    }
  }
  return notes;
}

Voice ReadVoice(Record record, const Score& score, const std::filesystem::path& instrumentsFile) {
  Voice voice;
  // A text names an instrument in the shared file; otherwise the layers stand here in place. A
  // missing field arrives as null, which ReadInstrument refuses as not being a list.
  const Json instrument = record.Get("Instrument", Json());
  if (instrument.is_string()) {
    const std::string name = instrument;
    const Json shared = Parse(instrumentsFile);
    // Must come before shared[name], which is undefined for a missing key in a const object.
    if (!shared.contains(name)) record.Fail("Instrument", "a name from " + instrumentsFile.filename().string());
    voice.instrument = ReadInstrument(shared[name], instrumentsFile.string() + ": " + name);
  } else {
    voice.instrument = ReadInstrument(instrument, record.Where("Instrument"));
  }
  voice.notes = ReadNotes(record, score);
  voice.volume = record.Get("Volume", voice.volume);
  voice.pan = record.Get("Pan", voice.pan);
  voice.reverb = record.Get("Reverb", voice.reverb);
  record.RejectUnknown();
  return voice;
}

}  // namespace

Recipe ReadRecipe(const std::filesystem::path& file, const std::filesystem::path& instrumentsFile) {
  const Json json = Parse(file);
  Record record(json, file.string() + ": ");
  // Length is compulsory, as its fallback fails the check. A Tempo of 120 makes a beat 0.5
  // seconds.
  Score score{60 / record.Positive("Tempo", 60), record.Positive("Length", 0), record.Positive("ChordLength", 4), {}};
  for (const std::string& word : Split(record.Get<std::string>("Chords", ""), ' ')) {
    score.chords.push_back(ReadChord(word, record, "Chords"));
  }

  Recipe recipe;
  recipe.seconds = score.length * score.beatSeconds;
  recipe.loop = record.Get("Loop", recipe.loop);
  recipe.peak = record.Get("Peak", recipe.peak);
  // Above 0 dB the loudest sample would leave the range of -1 to 1.
  if (recipe.peak > 0) record.Fail("Peak", "a number up to 0");
  for (const Json& voice : record.Get("Voices", Json::array())) {
    const std::string where = record.Where("Voices[" + std::to_string(recipe.voices.size()) + "].");
    recipe.voices.push_back(ReadVoice({voice, where}, score, instrumentsFile));
  }
  if (recipe.voices.empty()) record.Fail("Voices", "at least one voice");
  record.RejectUnknown();
  return recipe;
}

}  // namespace sounds
