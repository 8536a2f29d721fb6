#include "platform/log.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace platform::Log {
namespace {

TEST(CaptureStandardErrorTest, WhatALibraryPrintsBecomesInformationLinesAndLeavesTheTerminalAlone) {
  // Stands in for the terminal.
  std::FILE* terminal = std::tmpfile();
  ASSERT_TRUE(terminal);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(terminal), STDERR_FILENO);

  // As the game runs without --verbose.
  SetConsoleLevel(Level::Warning);
  std::vector<std::pair<Level, std::string>> lines;
  {
    const Tap tap([&](Level level, std::string_view line) { lines.emplace_back(level, line); });
    {
      const CaptureStandardError capture;
      constexpr std::string_view kDriverLine = "lib pcm.c:2666: Unknown PCM default\n\n";
      ASSERT_EQ(write(STDERR_FILENO, kDriverLine.data(), kDriverLine.size()), std::ssize(kDriverLine));
      std::fprintf(stderr, "no newline at the end");
    }
    std::fprintf(stderr, "after\n");
  }

  SetConsoleLevel(Level::Info);
  std::fflush(stderr);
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

}  // namespace
}  // namespace platform::Log
