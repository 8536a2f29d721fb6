/*
 * Checks the two ways foreign text enters the log: what libraries print to standard error, and
 * values passed in as arguments. The first test swaps the process's standard error for a temporary
 * file and compares what reached the log with what reached that file. The second registers secrets
 * and checks how text is masked, escaped and shortened. Both change state of the whole process, so
 * each puts it back.
 */
#include "platform/log.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace platform::Log {
namespace {

TEST(CaptureStandardErrorTest, WhatALibraryPrintsBecomesInformationLinesAndLeavesTheTerminalAlone) {
  // Stands in for the terminal.
  std::FILE* terminal = std::tmpfile();
  ASSERT_TRUE(terminal);
  // Text still buffered belongs to the real terminal and must leave before the descriptor is
  // swapped.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(terminal), STDERR_FILENO);

  // As the game runs without --verbose.
  SetConsoleLevel(Level::Warning);
  std::vector<std::pair<Level, std::string>> lines;
  {
    const Tap tap([&](Level level, std::string_view line) { lines.emplace_back(level, line); });
    {
      // Its scope ends before "after" is printed: by then the unfinished last line must be
      // delivered and standard error be back in place.
      const CaptureStandardError capture;
      constexpr std::string_view kDriverLine = "lib pcm.c:2666: Unknown PCM default\n\n";
      // Writes to the descriptor directly, past stdio, as a library may. The second newline makes
      // an empty line, which is not logged.
      ASSERT_EQ(write(STDERR_FILENO, kDriverLine.data(), kDriverLine.size()), std::ssize(kDriverLine));
      std::fprintf(stderr, "no newline at the end");
    }
    std::fprintf(stderr, "after\n");
  }

  SetConsoleLevel(Level::Info);
  std::fflush(stderr);
  // Comes before the checks, so that their failures are printed to the real terminal.
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(terminal);
  std::string shown;
  for (int character; (character = std::fgetc(terminal)) != EOF;) shown += static_cast<char>(character);
  std::fclose(terminal);

  EXPECT_THAT(lines, testing::ElementsAre(std::pair(Level::Info, "lib pcm.c:2666: Unknown PCM default"),
                                          std::pair(Level::Info, "no newline at the end")));
  EXPECT_THAT(shown, testing::Not(testing::HasSubstr("PCM"))) << shown;
  EXPECT_THAT(shown, testing::HasSubstr("after\n"));
}

TEST(LogTest, TextFromOutsideIsOneShortLineWithTheSecretsMasked) {
  // "token-1" is the start of "token-12", so the longer secret has to be masked first; otherwise
  // "<secret>2" would remain.
  Conceal("k3y+/x");
  Conceal("token-1");
  Conceal("token-12");
  // The limit counts characters and the note counts bytes: 300 letters and the 8 of "token-12"
  // give 308. "ç" takes two bytes, so it and 300 letters give 302, of which "ç" and 299 letters
  // are shown.
  const std::string longest(kOutsideLength, 'a');
  const std::pair<std::string, std::string> cases[] = {
      {"key=k3y+/x&k=k3y%2B%2Fx or k3y%2b%2fx", "key=<secret>&k=<secret> or <secret>"},
      {"token-12 token-1", "<secret> <secret>"},
      {"a\nb\r\tc\x1b[2J\x7f\u0085\u2028\u202e\\n", "a\\nb\\r\\tc\\x1B[2J\\x7F\\u0085\\u2028\\u202E\\n"},
      {"\xff\xc3(ü\xf0\x9f", "\\xFF\\xC3(ü\\xF0\\x9F"},
      {std::string(1, '\0'), "\\x00"},
      {longest, longest},
      {longest + "token-12", longest + "… (308 bytes)"},
      {"ç" + longest, "ç" + longest.substr(1) + "… (302 bytes)"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Outside(text), shown);

  std::vector<std::string> lines;
  {
    const Tap tap([&](Level, std::string_view line) { lines.emplace_back(line); });
    // The line breaks of the format string are kept, while those in its arguments are escaped.
    Warning("{}\n\tView: \x1b[2J\r{}", "A line of the game's own", "token-1");
  }
  ForgetSecrets();
  EXPECT_EQ(Outside("token-1"), "token-1");
  EXPECT_THAT(lines, testing::ElementsAre("A line of the game's own\n\tView: \\x1B[2J\\r<secret>"));
}

}  // namespace
}  // namespace platform::Log
