// The background on a pseudo-terminal that answers the color question
// with white, with black or not at all, at once or late: the colors the
// program sends for it, and no byte of an answer ever read as a key.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "fake_terminal.h"

namespace {

using namespace std::chrono_literals;
using e2e::FakeTerminal;
using e2e::TerminalAnswers;

const std::string kWhite = "rgb:ffff/ffff/ffff";
const std::string kBlack = "rgb:0000/0000/0000";
const std::string kAttributes = "\x1b[?62;22c";

// The color (none: the question is not known) and the attributes
// answered together after the delay.
TerminalAnswers Plain(std::optional<std::string> color, bool attributes = true,
                      std::chrono::milliseconds delay = 0ms) {
  TerminalAnswers answers;
  answers.background = std::move(color);
  answers.deviceAttributes = attributes;
  answers.delay = delay;
  return answers;
}

// Answers in pieces, each that long after the question.
TerminalAnswers Pieces(
    std::vector<std::pair<std::chrono::milliseconds, std::string>> pieces) {
  TerminalAnswers answers;
  answers.pieces = std::move(pieces);
  return answers;
}

std::string ColorAnswer(const std::string& color) {
  return "\x1b]11;" + color + "\x1b\\";
}

// The program sets these SGR parameters on their own or after others. The
// terminal's own foreground in bold (1;39) may go as a reset and bold.
bool Sends(const std::string& output, const std::string& parameters) {
  if (parameters == "1;39" && output.find("\x1b[0;1m") != std::string::npos)
    return true;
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
    // How the status row's white is sent: black on a light background,
    // bright white on a dark one (bold light grey on the Linux console),
    // the terminal's own foreground in bold where nothing tells.
    std::string white;
    // Or so: a dark answer that comes after the picture showed in the
    // colors for an unknown background leaves them, and one at once may
    // come before or after the picture.
    std::string whiteOr = "";
  };
  const std::string light = "38;5;16", dark = "97", linux = "37",
                    unknown = "1;39";
  const Case cases[] = {
      {"white", Plain(kWhite), {}, true, light},
      {"black", Plain(kBlack), {}, true, dark, unknown},
      {"black, 400 ms late: the picture left as it is",
       Plain(kBlack, true, 400ms),
       {},
       true,
       unknown},
      {"no color answer", {}, {}, true, unknown},
      {"no answer at all", Plain(std::nullopt, false), {}, true, unknown},
      {"white, 400 ms late: painted again",
       Plain(kWhite, true, 400ms),
       {},
       true,
       light},
      {"no color answer, COLORFGBG light",
       {},
       {{"COLORFGBG", "0;15"}},
       true,
       light},
      {"the player says light",
       Plain(kBlack),
       {{"CONSOLE_BACKGROUND", "light"}},
       false,
       light},
      {"the player says dark",
       Plain(kWhite),
       {{"CONSOLE_BACKGROUND", "dark"}},
       false,
       dark},
      {"the Linux console is not asked",
       Plain(kWhite),
       {{"TERM", "linux"}},
       false,
       linux},
      {"plain xterm that answers white",
       Plain(kWhite),
       {{"TERM", "xterm"}},
       true,
       light},
      {"a vt100 is not asked",
       Plain(kWhite),
       {{"TERM", "vt100"}},
       false,
       unknown},
      {"GNU screen: its own attributes at once, the color passed on after",
       Pieces({{0ms, kAttributes}, {30ms, ColorAnswer(kWhite)}}),
       {{"TERM", "screen"}, {"STY", "4242.pts-0.host"}},
       true,
       light},
      {"tmux: its own attributes and no color",
       Pieces({{0ms, kAttributes}}),
       {{"TERM", "tmux-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}},
       true,
       unknown},
      {"tmux passing the question on",
       Pieces({{0ms, kAttributes}, {5ms, ColorAnswer(kWhite)}}),
       {{"TERM", "tmux-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}},
       true,
       light},
      {"8-bit answers",
       Pieces({{0ms,
                "\x9d"
                "11;" +
                    kWhite + "\x9c\x9b?62;22c"}}),
       {},
       true,
       light},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal({"kit_probe", "picture"}, 80, 50, c.env, c.answers);
    ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
    // The program does not wait for the answers: the picture is painted
    // again in their colors when they come (looked for as long as a busy
    // machine may take), and in no others.
    const auto painted = [&] {
      return Sends(terminal.Output(), c.white) ||
             (!c.whiteOr.empty() && Sends(terminal.Output(), c.whiteOr));
    };
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!painted() && std::chrono::steady_clock::now() < end) {
      terminal.ReadFor(20ms);
    }
    terminal.ReadFor(600ms);
    EXPECT_EQ(terminal.Asked().has_value(), c.asked);
    // tmux gets the question wrapped for its passthrough as well.
    EXPECT_EQ(
        terminal.Output().find("\x1bPtmux;\x1b\x1b]11;?") != std::string::npos,
        c.env.contains("TMUX"));
    EXPECT_TRUE(Sends(terminal.Output(), c.white) ||
                (!c.whiteOr.empty() && Sends(terminal.Output(), c.whiteOr)))
        << terminal.Output();
    EXPECT_EQ(terminal.Output().find("38;5;") != std::string::npos,
              c.white == light);
    terminal.Type("q");
    terminal.ReadToEnd();
    EXPECT_EQ(terminal.Wait(), 1);
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The probe echoes every key's code: after the answers, on time, late or
// in pieces, the only key is the q typed.
TEST(Background, NoByteOfAnAnswerIsAKey) {
  struct Case {
    const char* name;
    TerminalAnswers answers;
    std::map<std::string, std::string> env;
    // How long the answers are given before the q is typed.
    std::chrono::milliseconds readFor = 600ms;
  };
  const std::string white = ColorAnswer(kWhite);
  const Case cases[] = {
      {"at once", Plain(kWhite), {}},
      {"after 50 ms", Plain(kWhite, true, 50ms), {}},
      {"after 400 ms", Plain(kWhite, true, 400ms), {}},
      {"the color cut at 150 ms, the rest at 220 ms",
       Pieces({{150ms, white.substr(0, 12)},
               {220ms, white.substr(12) + kAttributes}}),
       {}},
      {"from 80 ms to 160 ms",
       Pieces({{80ms, white.substr(0, 16)},
               {160ms, white.substr(16) + kAttributes}}),
       {}},
      {"the attributes in pieces 60 ms apart",
       Pieces({{0ms, white + "\x1b"}, {60ms, "[?62;"}, {120ms, "22c"}}),
       {}},
      {"8-bit answers",
       Pieces({{0ms,
                "\x9d"
                "11;" +
                    kWhite + "\x9c\x9b?62;22c"}}),
       {}},
      {"GNU screen's color after the wait",
       Pieces({{0ms, kAttributes}, {150ms, white}}),
       {{"TERM", "screen"}, {"STY", "4242.pts-0.host"}}},
      {"3 s late in three pieces 100 ms apart",
       Pieces({{3000ms, "\x1b]1"},
               {3100ms, "1;rgb:00"},
               {3200ms, "00/0000/0000\a"},
               {3300ms, kAttributes}}),
       {},
       3600ms},
      {"the attributes cut in two at 5 s",
       Pieces({{0ms, white}, {5000ms, "\x1b[?6"}, {5100ms, "2;22c"}}),
       {},
       5400ms},
      {"a color ended by a lone ESC, the attributes 300 ms later",
       Pieces({{0ms, "\x1b]11;" + kWhite + "\x1b"}, {300ms, kAttributes}}),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal({"kit_probe", "keys"}, 80, 24, c.env, c.answers);
    ASSERT_TRUE(terminal.ReadUntil("2026")) << terminal.Output();
    terminal.ReadFor(c.readFor);
    terminal.Type("q");
    terminal.ReadToEnd();
    EXPECT_EQ(terminal.Wait(), 1);
    const std::string& output = terminal.Output();
    // What the probe echoed, without the color changes among it.
    const std::string echoed = std::regex_replace(
        output.substr(output.rfind("2026") + 4,
                      output.find("***") - output.rfind("2026") - 4),
        std::regex("\x1b\\[[0-9;]*m"), "");
    EXPECT_EQ(echoed.find_first_of("0123456789"), echoed.find("113"))
        << "keys before the q: " << echoed;
    EXPECT_NE(echoed.find("113"), std::string::npos) << output;
  }
}

// mirtz asks for the board's size while the answers come 3 s late in three
// pieces: the line typed after them holds only what was typed, and the
// game goes on to its picture.
TEST(Background, AnswersInPiecesNeverJoinATypedLine) {
  FakeTerminal terminal({"mirtz"}, 80, 50, {},
                        Pieces({{3000ms, "\x1b]1"},
                                {3100ms, "1;rgb:00"},
                                {3200ms, "00/0000/0000\a"},
                                {3300ms, kAttributes}}));
  ASSERT_TRUE(terminal.ReadUntil("choose now")) << terminal.Output();
  terminal.ReadFor(3500ms);
  terminal.Type("1\r1\r");
  ASSERT_TRUE(terminal.ReadUntil("\x1b[?1049h")) << terminal.Output();
  EXPECT_EQ(terminal.Output().find("rgb"), std::string::npos)
      << terminal.Output();
  terminal.Type("\x03");
  terminal.ReadToEnd();
  terminal.Wait();
}

// A terminal that tells its cursor's style (xterm -uc: 4, a steady
// underline) gets it back on the way out; one that does not, its default.
TEST(Background, TheCursorStyleTheTerminalHadComesBack) {
  for (const bool tells : {true, false}) {
    SCOPED_TRACE(tells ? "tells" : "does not tell");
    FakeTerminal terminal(
        {"kit_probe", "picture"}, 80, 50, {},
        tells ? Pieces({{0ms, "\x1bP1$r4 q\x1b\\" + kAttributes}})
              : Plain(std::nullopt));
    ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
    terminal.Type("q");
    terminal.ReadToEnd();
    EXPECT_EQ(terminal.Wait(), 1);
    const std::string& output = terminal.Output();
    EXPECT_NE(
        output.find(tells ? "\x1b[4 q" : "\x1b[0 q", output.find("\x1b[2 q")),
        std::string::npos)
        << output;
  }
}

}  // namespace
