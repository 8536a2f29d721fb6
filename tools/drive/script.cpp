/*
 * Turns the lines of a script into calls of steps. Each Step enters itself in a shared map when it
 * is constructed. Driver::Run reads line by line, finds the step by the first word, checks the
 * number of the other words and runs it. The usage text serves as both help and grammar: a word
 * that begins with a bracket is optional, and dots in the last word allow any number more.
 */
#include <fmt/ranges.h>

#include <iterator>
#include <sstream>

#include "drive/driver.h"

namespace drive {
namespace {

// A static inside a function exists from its first use, so steps in other files can register
// during start-up in whatever order they are initialized.
auto& Steps() {
  static std::map<std::string_view, const Step*> steps;
  return steps;
}

std::vector<std::string> Words(std::string_view text) {
  std::istringstream stream{std::string(text)};
  return {std::istream_iterator<std::string>(stream), {}};
}

// For "until NAME [S]" there are three words, one of them required, so one or two arguments pass
// and three do not.
bool Accepts(const Step& step, std::size_t count) {
  const std::vector<std::string> words = Words(step.usage);
  const auto required = std::count_if(words.begin() + 1, words.end(), [](const auto& word) { return word[0] != '['; });
  const bool open = words.back().find("...") != std::string::npos;
  return std::cmp_greater_equal(count, required) && (open || count < words.size());
}

void RunLine(Driver& driver, std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string> words = Words(line);
  if (words.empty()) return;

  const auto step = Steps().find(words[0]);
  if (step == Steps().end()) throw StepError(fmt::format("there is no step \"{}\"", words[0]));
  if (!Accepts(*step->second, words.size() - 1)) throw StepError(fmt::format("expected {}", step->second->usage));

  // Keeps the spacing inside the text, which the split into words loses: "type a  b" has the words
  // a and b but the rest "a  b".
  line = line.substr(0, line.find_last_not_of(" \t\r") + 1).substr(line.find(words[0]) + words[0].size());
  // When nothing follows the step's name the search returns npos, and min turns that into an empty
  // rest.
  line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
  words.erase(words.begin());
  step->second->run(driver, Arguments(std::move(words), std::string(line)));
}

}  // namespace

Step::Step(std::string_view usage, std::string_view help, Run run) : usage(usage), help(help), run(run) {
  Steps()[usage.substr(0, usage.find(' '))] = this;
}

std::string Step::Help() {
  std::string text;
  for (const auto& [name, step] : Steps()) text += fmt::format("  {:<27} {}\n", step->usage, step->help);
  return text;
}

double Arguments::Number(std::size_t index) const {
  const std::string& word = (*this)[index];
  char* end = nullptr;
  const double number = std::strtod(word.c_str(), &end);
  // The whole word must be a number, so "2s" is refused, and so are "inf" and "nan", which strtod
  // accepts.
  if (*end != '\0' || !std::isfinite(number)) throw StepError(fmt::format("expected a number, found \"{}\"", word));
  return number;
}

double Arguments::Seconds(std::size_t index, double fallback) const {
  constexpr double kLongest = 1e7;
  const double seconds = index < Count() ? Number(index) : fallback;
  if (seconds < 0 || seconds > kLongest) throw StepError(fmt::format("expected 0 to {} seconds", kLongest));
  return seconds;
}

std::size_t Arguments::Choice(std::size_t index, std::initializer_list<std::string_view> choices) const {
  const auto found = std::find(choices.begin(), choices.end(), (*this)[index]);
  if (found == choices.end()) {
    throw StepError(fmt::format("expected {}, found \"{}\"", fmt::join(choices, " or "), (*this)[index]));
  }
  return static_cast<std::size_t>(found - choices.begin());
}

void Driver::Run(std::istream& script) {
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    try {
      RunLine(*this, line);
    } catch (const std::exception& error) {
      throw StepError(fmt::format("line {}: {}: {}", number, line, error.what()));
    }
    // Lets whoever reads the output through a pipe see each step's lines before the next step
    // runs.
    out.flush();
  }
}

}  // namespace drive
