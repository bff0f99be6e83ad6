// The background on a pseudo-terminal that answers the color question
// with white, with black or not at all: the colors the program sends for
// it, and no byte of an answer ever read as a key.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "fake_terminal.h"

namespace {

using namespace std::chrono_literals;
using e2e::FakeTerminal;
using e2e::TerminalAnswers;

const std::string kWhite = "rgb:ffff/ffff/ffff";
const std::string kBlack = "rgb:0000/0000/0000";

// The program sets these SGR parameters on their own or after others.
bool Sends(const std::string& output, const std::string& parameters) {
  return output.find("\x1b[" + parameters + "m") != std::string::npos ||
         output.find(";" + parameters + "m") != std::string::npos;
}

// GCC 12 at -O2 takes the optional in a table entry for uninitialized on
// the path that destroys a half-built table, a false report about its own
// library; the table's test alone is fenced.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST(Background, TheColorsFollowTheAnswer) {
  struct Case {
    const char* name;
    TerminalAnswers answers;
    std::map<std::string, std::string> env;
    bool asked;
    bool light;
  };
  const Case cases[] = {
      {"white", {kWhite}, {}, true, true},
      {"black", {kBlack}, {}, true, false},
      {"no color answer", {}, {}, true, false},
      {"no answer at all", {std::nullopt, false}, {}, true, false},
      {"white, too late", {kWhite, true, 400ms}, {}, true, false},
      {"no color answer, COLORFGBG light",
       {},
       {{"COLORFGBG", "0;15"}},
       true,
       true},
      {"the player says light",
       {kBlack},
       {{"CONSOLE_BACKGROUND", "light"}},
       false,
       true},
      {"the player says dark",
       {kWhite},
       {{"CONSOLE_BACKGROUND", "dark"}},
       false,
       false},
      {"the Linux console is not asked",
       {kWhite},
       {{"TERM", "linux"}},
       false,
       false},
      {"plain xterm that answers white",
       {kWhite},
       {{"TERM", "xterm"}},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal({"kit_probe", "picture"}, 80, 50, c.env, c.answers);
    ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
    EXPECT_EQ(terminal.Asked().has_value(), c.asked);
    // The status row is in white: black on a light background.
    const bool linux = c.env.contains("TERM") && c.env.at("TERM") == "linux";
    const std::string white = c.light ? "38;5;16" : linux ? "37" : "97";
    EXPECT_TRUE(Sends(terminal.Output(), white)) << terminal.Output();
    EXPECT_EQ(terminal.Output().find("38;5;") != std::string::npos, c.light);
    terminal.Type("q");
    terminal.ReadToEnd();
    EXPECT_EQ(terminal.Wait(), 1);
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The probe echoes every key's code: after the answers, on time or late,
// the only key is the q typed.
TEST(Background, NoByteOfAnAnswerIsAKey) {
  for (std::chrono::milliseconds delay : {0ms, 50ms, 400ms}) {
    SCOPED_TRACE(delay.count());
    FakeTerminal terminal({"kit_probe", "keys"}, 80, 24, {},
                          TerminalAnswers{kWhite, true, delay});
    ASSERT_TRUE(terminal.ReadUntil("2026")) << terminal.Output();
    terminal.ReadFor(600ms);
    terminal.Type("q");
    terminal.ReadToEnd();
    EXPECT_EQ(terminal.Wait(), 1);
    const std::string& output = terminal.Output();
    const std::string echoed =
        output.substr(output.rfind("2026") + 4,
                      output.find("***") - output.rfind("2026") - 4);
    EXPECT_EQ(echoed.find_first_of("0123456789"), echoed.find("113"))
        << "keys before the q: " << echoed;
    EXPECT_NE(echoed.find("113"), std::string::npos) << output;
  }
}

}  // namespace
