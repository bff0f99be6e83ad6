// What the kit decides a terminal can do: from the environment and the
// locale (TERM, STY, TMUX, COLORTERM, KONSOLE_VERSION, VTE_VERSION, the
// character set), then from what the terminal answers; and the questions
// it is asked at start-up.
#include "terminal_traits.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "escape_sequences.h"
#include "presenter.h"
#include "screen.h"
#include "startup_questions.h"
#include "viewport.h"

namespace {

using kit::Background;
using kit::ColorDepth;
using kit::TerminalEnvironment;
using kit::TerminalTraits;
using Multiplexer = kit::TerminalTraits::Multiplexer;

// Builds what TraitsOfEnvironment reads without touching the real process environment, so results
// do not depend on where the tests run. A test that passes variables alone gets UTF-8 as its
// character set. Other fields, such as onTerminal, keep their defaults;
// NeverAskedWithoutATerminalOnBothSides changes that one afterwards.
TerminalEnvironment Environment(std::map<std::string, std::string> variables,
                                std::string codeset = "UTF-8") {
  TerminalEnvironment environment;
  for (auto& [name, value] : variables) {
    environment.variables.emplace(name, value);
  }
  environment.codeset = std::move(codeset);
  return environment;
}

// What the kit decided, as the ways it differs from a UTF-8 xterm that
// may be asked anything: "" for that xterm itself.
std::string Decided(const TerminalTraits& t) {
  // The checks below run in a fixed order, and the tables compare the joined text whole. The
  // expected strings must therefore name the differences in this same order: a new check put in
  // the middle changes the text of the cases that have later parts.
  std::vector<std::string> parts;
  if (!t.utf8) parts.push_back("not UTF-8");
  // ColorDepth::Sixteen adds no words, which is why plain TERM=xterm has nothing to report, while
  // xterm-256color reports "256 colors".
  if (t.colors == ColorDepth::Indexed256) parts.push_back("256 colors");
  if (t.colors == ColorDepth::Direct) parts.push_back("direct colors");
  if (t.brightAsBold) parts.push_back("bright as bold");
  if (t.multiplexer == Multiplexer::Screen) parts.push_back("screen");
  if (t.multiplexer == Multiplexer::Tmux) parts.push_back("tmux");
  if (!t.cursorShape) parts.push_back("no cursor shape");
  if (!t.windowResizable) parts.push_back("window not resized");
  if (t.shiftF1SendsF11) parts.push_back("Shift-F1 as F11");
  if (!t.answersQuestions) parts.push_back("never asked");
  // Rows are mentioned only for a terminal that may be asked something. One that is never asked
  // would otherwise be reported twice for the same reason, so the Linux console's text has "never
  // asked" and no word about rows.
  if (t.answersQuestions && !t.tellsScreenRows) {
    parts.push_back("screen rows not asked");
  }
  if (t.plainText) parts.push_back("plain text");
  if (t.functionKeysMayBeTaken) parts.push_back("F-keys may be taken");
  if (t.resizesInPicture) parts.push_back("resizes in the picture");
  if (!t.lineDrawing) parts.push_back("no line drawing");
  if (!t.narrowGlyphs) parts.push_back("wide glyphs");
  if (t.blinks) parts.push_back("blinks");
  if (t.blinksByPalette) parts.push_back("blinks by palette");
  if (t.repeats) parts.push_back("repeats");
  std::string text;
  for (const std::string& part : parts) {
    // The separator goes in front of a part once there is text before it, so none is left at
    // either end: "256 colors" and then "screen" become "256 colors, screen".
    text += (text.empty() ? "" : ", ") + part;
  }
  return text;
}

TEST(TerminalTraits, WhatTheEnvironmentDecides) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    // The character set is given apart from the variables because the two can decide different
    // things. The Japanese case keeps UTF-8 and gets wide glyphs from its LANG alone; the C locale
    // case, with ANSI_X3.4-1968, differs from the plain xterm in "not UTF-8" alone.
    std::string codeset;
    std::string decided;
  };
  const std::string utf8 = "UTF-8";
  // Several cases turn on variables a program inherits from the terminal it was started in.
  // XTERM_VERSION is believed beside TERM=xterm-256color, even when ALACRITTY_WINDOW_ID is set
  // too, but not beside xterm-kitty, a TERM naming rxvt, or tmux. Versions come in pairs on either
  // side of a limit: Konsole 221203 repeats and 201203 does not, VTE 7006 repeats and 5202 does
  // not. A VTE known by TERM alone gives no version, and is not taken to repeat.
  const std::vector<Case> cases = {
      {"xterm-256color", {{"TERM", "xterm-256color"}}, utf8, "256 colors"},
      {"plain xterm: 16 colors", {{"TERM", "xterm"}}, utf8, ""},
      {"COLORTERM=truecolor",
       {{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}},
       utf8,
       "direct colors"},
      {"COLORTERM=24bit",
       {{"TERM", "xterm"}, {"COLORTERM", "24bit"}},
       utf8,
       "direct colors"},
      {"GNU screen by STY caps direct color at 256",
       {{"TERM", "screen.xterm-256color"},
        {"STY", "4242.pts-0.host"},
        {"COLORTERM", "truecolor"}},
       utf8,
       "256 colors, screen, screen rows not asked, no line drawing"},
      {"GNU screen by TERM alone",
       {{"TERM", "screen"}, {"COLORTERM", "truecolor"}},
       utf8,
       "256 colors, screen, screen rows not asked, no line drawing"},
      {"GNU screen with TERM=xterm inherited",
       {{"TERM", "xterm-256color"}, {"STY", "1.x"}, {"COLORTERM", "24bit"}},
       utf8,
       "256 colors, screen, screen rows not asked, no line drawing"},
      {"tmux keeps direct color",
       {{"TERM", "tmux-256color"},
        {"TMUX", "/tmp/tmux-0/default,1,0"},
        {"COLORTERM", "truecolor"}},
       utf8,
       "direct colors, tmux, screen rows not asked, no line drawing"},
      {"tmux inside screen: tmux is nearer",
       {{"TERM", "tmux-256color"}, {"TMUX", "/tmp/t,1,0"}, {"STY", "1.x"}},
       utf8,
       "256 colors, tmux, screen rows not asked, no line drawing"},
      {"the Linux console: bold brights, no cursor shape, never asked",
       {{"TERM", "linux"}},
       utf8,
       "bright as bold, no cursor shape, never asked, no line drawing, "
       "wide glyphs"},
      {"Konsole's window is not asked to grow",
       {{"TERM", "xterm-256color"}, {"KONSOLE_VERSION", "221203"}},
       utf8,
       "256 colors, window not resized, blinks, repeats"},
      {"an older Konsole is not known to repeat",
       {{"TERM", "xterm-256color"}, {"KONSOLE_VERSION", "201203"}},
       utf8,
       "256 colors, window not resized, blinks"},
      {"a VTE terminal",
       {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7006"}},
       utf8,
       "256 colors, F-keys may be taken, resizes in the picture, blinks, "
       "repeats"},
      {"an older VTE is not known to repeat",
       {{"TERM", "xterm-256color"}, {"VTE_VERSION", "5202"}},
       utf8,
       "256 colors, F-keys may be taken, resizes in the picture, blinks"},
      {"xterm itself blinks and repeats",
       {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"}},
       utf8,
       "256 colors, blinks, repeats"},
      {"kitty started from an xterm neither blinks nor is taken for xterm",
       {{"TERM", "xterm-kitty"}, {"XTERM_VERSION", "XTerm(379)"}},
       utf8,
       "blinks by palette, repeats"},
      {"rxvt started from an xterm does not repeat",
       {{"TERM", "rxvt-unicode-256color"}, {"XTERM_VERSION", "XTerm(379)"}},
       utf8,
       "256 colors, Shift-F1 as F11, screen rows not asked, blinks"},
      {"tmux started from an xterm draws in its own bytes",
       {{"TERM", "tmux-256color"},
        {"TMUX", "/tmp/t,1,0"},
        {"XTERM_VERSION", "XTerm(379)"}},
       utf8,
       "256 colors, tmux, screen rows not asked, no line drawing"},
      {"kitty by its TERM",
       {{"TERM", "xterm-kitty"}},
       utf8,
       "blinks by palette, repeats"},
      {"alacritty by its TERM",
       {{"TERM", "alacritty"}},
       utf8,
       "blinks by palette, repeats"},
      {"alacritty without its terminfo entry, by its variable",
       {{"TERM", "xterm-256color"}, {"ALACRITTY_WINDOW_ID", "94371"}},
       utf8,
       "256 colors, blinks by palette, repeats"},
      {"xterm started from alacritty is xterm",
       {{"TERM", "xterm-256color"},
        {"ALACRITTY_WINDOW_ID", "94371"},
        {"XTERM_VERSION", "XTerm(379)"}},
       utf8,
       "256 colors, blinks, repeats"},
      {"kitty in tmux: the blink drawn, not by palette",
       {{"TERM", "xterm-kitty"}, {"TMUX", "/tmp/t,1,0"}},
       utf8,
       "tmux, screen rows not asked, no line drawing"},
      {"kitty in GNU screen: the blink drawn, not by palette",
       {{"TERM", "xterm-kitty"}, {"STY", "1.x"}},
       utf8,
       "screen, screen rows not asked, no line drawing"},
      {"a terminal not known: the blink drawn, not by palette",
       {{"TERM", "foot"}},
       utf8,
       "no line drawing, wide glyphs"},
      {"TERM naming VTE",
       {{"TERM", "vte-256color"}},
       utf8,
       "256 colors, F-keys may be taken, resizes in the picture, blinks"},
      {"TERM naming GNOME",
       {{"TERM", "gnome"}},
       utf8,
       "F-keys may be taken, resizes in the picture, blinks"},
      {"rxvt: Shift-F1 as F11, its window's size for the screen's",
       {{"TERM", "rxvt-unicode-256color"}},
       utf8,
       "256 colors, Shift-F1 as F11, screen rows not asked, blinks"},
      {"a vt100 is never asked",
       {{"TERM", "vt100"}},
       utf8,
       "never asked, no line drawing, wide glyphs"},
      {"TERM dumb: plain text",
       {{"TERM", "dumb"}},
       utf8,
       "never asked, plain text, no line drawing, wide glyphs"},
      {"TERM unset: plain text",
       {},
       utf8,
       "never asked, plain text, no line drawing, wide glyphs"},
      {"the C locale",
       {{"TERM", "xterm"}, {"LANG", "C"}},
       "ANSI_X3.4-1968",
       "not UTF-8"},
      {"a UTF-8 locale that is not installed still says UTF-8",
       {{"TERM", "xterm"}, {"LANG", "en_US.UTF-8"}},
       "",
       ""},
      {"LC_ALL before LANG",
       {{"TERM", "xterm"}, {"LC_ALL", "de_DE.ISO-8859-1"}, {"LANG", "C.utf8"}},
       "",
       "not UTF-8"},
      {"LC_CTYPE before LANG",
       {{"TERM", "xterm"}, {"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}},
       "",
       ""},
      {"an empty LC_ALL does not count",
       {{"TERM", "xterm"}, {"LC_ALL", ""}, {"LANG", "C.UTF-8"}},
       "",
       ""},
      {"no locale at all: not UTF-8", {{"TERM", "xterm"}}, "", "not UTF-8"},
      {"a Japanese locale: glyphs may take two columns",
       {{"TERM", "xterm-256color"}, {"LANG", "ja_JP.UTF-8"}},
       utf8,
       "256 colors, wide glyphs"},
      {"plain rxvt does not blink",
       {{"TERM", "rxvt"}},
       utf8,
       "Shift-F1 as F11, screen rows not asked"},
  };
  for (const Case& c : cases) {
    // Traits are made afresh for each case, so nothing one terminal decided can leak into the
    // next.
    const TerminalTraits traits =
        kit::TraitsOfEnvironment(Environment(c.variables, c.codeset));
    // The whole description is compared, so a trait that turns up unexpectedly fails the case just
    // as a missing one does. EXPECT lets the remaining cases run, and the name tells which row
    // failed.
    EXPECT_EQ(Decided(traits), c.decided) << c.name;
  }
}

// From the environment to the bytes: a picture with one green cell, shown
// and given back, in what the kit decided for the terminal.
TEST(TerminalTraits, WhatIsDecidedIsWhatIsSent) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::string sent;     // these bytes are among those sent
    std::string notSent;  // these are not
  };
  // In the color sequences, 38;2; introduces a direct foreground color and 38;5; an index into
  // 256. Ruling out the bare "38;" for plain xterm excludes both at once. The bytes ESC [ 2 q,
  // with a space before the q, set a steady block cursor; for the Linux console " q" must be
  // absent whatever the shape, while the switch to the alternate screen proves that something was
  // sent.
  const std::vector<Case> cases = {
      {"xterm with COLORTERM=truecolor: direct colors",
       {{"TERM", "xterm-256color"},
        {"COLORTERM", "truecolor"},
        {"CONSOLE_BACKGROUND", "light"}},
       "38;2;",
       "38;5;"},
      {"GNU screen with the outer COLORTERM=truecolor: 256 colors",
       {{"TERM", "screen"},
        {"STY", "4242.pts-0.host"},
        {"COLORTERM", "truecolor"},
        {"CONSOLE_BACKGROUND", "light"}},
       "38;5;",
       "38;2;"},
      {"plain xterm on a dark background: its own 16 colors, a steady block",
       {{"TERM", "xterm"}},
       "\x1b[2 q",
       "38;"},
      {"the Linux console: no cursor shape either way",
       {{"TERM", "linux"}},
       "\x1b[?1049h",
       " q"},
  };
  for (const Case& c : cases) {
    const TerminalTraits traits =
        kit::TraitsOfEnvironment(Environment(c.variables));
    kit::Presenter presenter(traits);
    kit::Screen screen;
    screen.SetMode(50);
    // The color has to be set before Write, as the cell takes the color current when it is
    // written. Without it the picture would have no green cell to look for.
    screen.SetColor(10);
    screen.Write('x');
    kit::Viewport viewport;
    // The viewport gets its size and is pointed at the screen before Update, which is handed both.
    // Its 50 matches the 50 given to SetMode.
    viewport.Resize({80, 50});
    viewport.Follow(screen);
    std::string out;
    presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
    // Giving the terminal back adds to the same string as the update, so the searches below cover
    // both ends of the session. A cursor shape reset on leaving would be caught on the Linux
    // console just like one set on entering.
    presenter.GiveBack("", "", out);
    EXPECT_NE(out.find(c.sent), std::string::npos) << c.name;
    EXPECT_EQ(out.find(c.notSent), std::string::npos) << c.name;
  }
}

TEST(TerminalTraits, NeverAskedWithoutATerminalOnBothSides) {
  TerminalEnvironment environment = Environment({{"TERM", "xterm"}});
  // TERM=xterm would otherwise be asked, as the StartupQuestions table shows, so this flag alone
  // accounts for the silence.
  environment.onTerminal = false;
  const TerminalTraits traits = kit::TraitsOfEnvironment(environment);
  EXPECT_FALSE(traits.answersQuestions);
  // The screen's rows are requested here with true, and still nothing is sent: answersQuestions
  // outweighs the caller's wish, and even the closing device attributes question is left out.
  EXPECT_EQ(kit::StartupQuestions(traits, true), "");
  // Nor is kitty blinked by palette then, as its colors cannot be asked.
  TerminalEnvironment kitty = Environment({{"TERM", "xterm-kitty"}});
  // The same TERM with the default flag gives "blinks by palette" in the first table, so the
  // difference comes from onTerminal.
  kitty.onTerminal = false;
  EXPECT_FALSE(kit::TraitsOfEnvironment(kitty).blinksByPalette);
}

TEST(TerminalTraits, TheColorOfAnAnswer) {
  struct Case {
    const char* color;
    std::optional<Background> background;
  };
  // A channel is read as a fraction of the largest number its digits can hold, so "c" is 12 of 15,
  // or 0.8, and counts as light, while "30" is 48 of 255 and counts as dark. For greys the limit
  // lies above 5555, a third, and no higher than 7f7f, about a half. Rejected are two channels
  // instead of three, five digits in a channel, digits that are not hexadecimal, and the # form.
  const Case cases[] = {
      {"rgb:ffff/ffff/ffff", Background::Light},  // xterm and rxvt's white
      {"rgb:0000/0000/0000", Background::Dark},
      {"rgb:fdfd/f6f6/e3e3", Background::Light},  // a cream light theme
      {"rgb:0000/2b2b/3636", Background::Dark},   // a blue-black dark theme
      {"rgb:30/30/30", Background::Dark},         // two digits a channel
      {"rgb:c/c/c", Background::Light},           // one digit a channel
      {"rgb:7f7f/7f7f/7f7f",
       Background::Light},  // mid grey: black reads better
      {"rgb:5555/5555/5555", Background::Dark},
      {"rgba:ffff/ffff/ffff/ffff", Background::Light},
      {"rgb:ffff/ffff", std::nullopt},
      {"rgb:fffff/0/0", std::nullopt},
      {"rgb:gg/00/00", std::nullopt},
      {"#ffffff", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::BackgroundOfColor(c.color), c.background) << c.color;
    // The two functions must accept and refuse the same strings. If they drifted apart, a color
    // could be readable without saying whether it is light or dark, or the other way round.
    EXPECT_EQ(kit::RgbOfColor(c.color).has_value(), c.background.has_value())
        << c.color;
  }
  // The color itself, to 8 bits a channel, however many digits it has.
  struct RgbCase {
    const char* color;
    kit::Rgb rgb;
  };
  // Short channels are widened, not padded with zeros: one digit 8 is 8 of 15, which is 136 of
  // 255, or 0x88. Long ones are narrowed: 800 of fff becomes 0x80, where scaling by 255/4095 and
  // rounding down would give 0x7f. The fourth channel of the rgba form is accepted and has no
  // effect on the result.
  for (const RgbCase& c : {RgbCase{"rgb:cccc/0404/0303", {0xcc, 0x04, 0x03}},
                           RgbCase{"rgb:ff/80/00", {0xff, 0x80, 0x00}},
                           RgbCase{"rgb:f/8/0", {0xff, 0x88, 0x00}},
                           RgbCase{"rgb:fff/000/800", {0xff, 0x00, 0x80}},
                           RgbCase{"rgba:0101/0202/0303/ffff", {1, 2, 3}}}) {
    EXPECT_TRUE(kit::RgbOfColor(c.color) == c.rgb) << c.color;
  }
}

TEST(TerminalTraits, ColorFgBgNamesTheBackgroundLast) {
  struct Case {
    const char* value;
    std::optional<Background> background;
  };
  // The last field decides, however many come before it, so "0;default;15" reads as 15. Color 8 is
  // dark although it is above 7, so a plain "7 or more is light" would be wrong. A lone "15" has
  // no separate background field and says nothing, and "0;150" must be refused as a whole, not
  // read as 15.
  const Case cases[] = {
      {"0;15", Background::Light},
      {"0;7", Background::Light},
      {"0;default;15", Background::Light},
      {"15;0", Background::Dark},
      {"7;8", Background::Dark},
      {"15;default", std::nullopt},
      {"15", std::nullopt},
      {"", std::nullopt},
      {"0;150", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::BackgroundOfColorFgBg(c.value), c.background) << c.value;
  }
}

// The player's choice, else the terminal's answer whenever it comes, else
// COLORFGBG, else not known (dark on the Linux console); an answered color
// also offers 256 colors.
TEST(TerminalTraits, ThePlayerThenTheTerminalThenColorFgBgThenUnknown) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    // No value means that no answer arrived, and TakeAnswers is then not called. That differs from
    // "#ffffff", an answer that does arrive, cannot be read, and leaves both background and color
    // depth as they were.
    std::optional<std::string> answered;
    Background background;
    ColorDepth colors;
  };
  const std::string white = "rgb:ffff/ffff/ffff";
  const std::string black = "rgb:0000/0000/0000";
  // The first two cases answer with the opposite of the player's choice. The background stays as
  // chosen, yet the depth still rises to 256 colors, so an answer must not be dropped altogether
  // just because the background is already settled.
  const std::vector<Case> cases = {
      {"the player says light",
       {{"CONSOLE_BACKGROUND", "light"}, {"COLORFGBG", "15;0"}},
       black,
       Background::Light,
       ColorDepth::Indexed256},
      {"the player says dark",
       {{"CONSOLE_BACKGROUND", "dark"}},
       white,
       Background::Dark,
       ColorDepth::Indexed256},
      {"any other word asks",
       {{"CONSOLE_BACKGROUND", "white"}},
       white,
       Background::Light,
       ColorDepth::Indexed256},
      {"the answer over COLORFGBG",
       {{"COLORFGBG", "0;15"}},
       black,
       Background::Dark,
       ColorDepth::Indexed256},
      {"no answer: COLORFGBG",
       {{"COLORFGBG", "0;15"}},
       std::nullopt,
       Background::Light,
       ColorDepth::Sixteen},
      {"an unreadable COLORFGBG",
       {{"COLORFGBG", "0;default"}},
       std::nullopt,
       Background::Unknown,
       ColorDepth::Sixteen},
      {"an unreadable answer",
       {},
       "#ffffff",
       Background::Unknown,
       ColorDepth::Sixteen},
      {"nothing at all: not known",
       {},
       std::nullopt,
       Background::Unknown,
       ColorDepth::Sixteen},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> variables = c.variables;
    // TERM is added to a copy, since the case itself is const. Plain xterm starts at sixteen
    // colors, which makes the rise to 256 after a readable answer visible.
    variables["TERM"] = "xterm";
    TerminalTraits traits = kit::TraitsOfEnvironment(Environment(variables));
    if (c.answered) {
      kit::TerminalReplies replies;
      replies.color = c.answered;
      // The traits are changed in place, so the checks below see the environment's decision with
      // the answer laid over it.
      kit::TakeAnswers(replies, traits);
    }
    EXPECT_EQ(traits.background, c.background) << c.name;
    EXPECT_EQ(traits.colors, c.colors) << c.name;
  }
  // The Linux console's eight colors stay eight.
  TerminalTraits linux =
      kit::TraitsOfEnvironment(Environment({{"TERM", "linux"}}));
  // The color is handed over directly, although this console is not asked, to show that the depth
  // is held back by the terminal itself and not merely by the lack of a question.
  kit::TakeColorAnswer(white, linux);
  EXPECT_EQ(linux.colors, ColorDepth::Sixteen);
  EXPECT_TRUE(linux.brightAsBold);
  // Its background is black as it comes, and it is not asked.
  EXPECT_EQ(
      kit::TraitsOfEnvironment(Environment({{"TERM", "linux"}})).background,
      Background::Dark);
}

TEST(TerminalTraits, AnswersTellWhatChanged) {
  // Plain xterm leaves room for two changes from one color answer: the background becomes known
  // and the depth goes from sixteen to 256 colors.
  TerminalTraits traits =
      kit::TraitsOfEnvironment(Environment({{"TERM", "xterm"}}));
  kit::TerminalReplies replies;
  replies.color = "rgb:ffff/ffff/ffff";
  replies.cursorStyle = 4;
  kit::AnswersTaken taken = kit::TakeAnswers(replies, traits);
  EXPECT_TRUE(taken.colors);
  EXPECT_TRUE(taken.cursorStyle);
  // The style is kept in the traits as well as reported, and that stored value is what the second
  // call finds already in place.
  EXPECT_EQ(traits.cursorStyle, 4);
  // The same answers again change nothing.
  taken = kit::TakeAnswers(replies, traits);
  // The report compares with what the traits already hold, not with whether a reply is present. A
  // repeated reply must therefore not be announced as a change, although its color and style are
  // still filled in.
  EXPECT_FALSE(taken.colors);
  EXPECT_FALSE(taken.cursorStyle);
}

// Once the picture shows in the colors for an unknown background, a dark
// answer leaves them (they read as well on dark) and a light one changes
// them; before the picture, any answer counts.
TEST(TerminalTraits, ALateDarkAnswerLeavesThePictureAlone) {
  struct Case {
    const char* name;
    std::string color;
    bool pictureShown;
    Background background;
    bool colorsChanged;
  };
  const std::vector<Case> cases = {
      {"dark, the picture shown", "rgb:0000/0000/0000", true,
       Background::Unknown, false},
      {"light, the picture shown", "rgb:ffff/ffff/ffff", true,
       Background::Light, true},
      {"dark, before the picture", "rgb:0000/0000/0000", false,
       Background::Dark, true},
  };
  for (const Case& c : cases) {
    // This TERM starts at 256 colors already, so the rise in depth that an answered color brings
    // cannot set taken.colors here. What the flag reports comes from the background alone.
    TerminalTraits traits =
        kit::TraitsOfEnvironment(Environment({{"TERM", "xterm-256color"}}));
    // The cases mean something only if the background starts out unknown, so a failure here ends
    // the test instead of letting the checks below mislead.
    ASSERT_EQ(traits.background, Background::Unknown);
    kit::TerminalReplies replies;
    replies.color = c.color;
    const kit::AnswersTaken taken =
        kit::TakeAnswers(replies, traits, c.pictureShown);
    // A dark answer after the picture leaves the background Unknown, not Dark, so the traits go on
    // describing the colors that are really on the screen. Recording Dark without reporting a
    // change would let the two disagree.
    EXPECT_EQ(traits.background, c.background) << c.name;
    EXPECT_EQ(taken.colors, c.colorsChanged) << c.name;
  }
}

// Every question at once, the device attributes last; the color only
// where the player did not choose, wrapped for tmux too; the cursor's
// style not in GNU screen; the screen's rows only where they count and are
// told.
TEST(StartupQuestions, AllAtOnceTheFenceLast) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    // This is the caller's wish and not a promise: rxvt and tmux are given true and still get no
    // question about rows, because their traits say they do not tell them.
    bool askScreenRows;
    std::string questions;
  };
  // The expected strings are put together from the kit's own constants, so this test checks which
  // questions are sent and in what order, not how they are spelled. They are held as std::string
  // so that + can join them.
  const std::string color(kit::esc::kAskBackgroundColor);
  const std::string tmux(kit::esc::kAskBackgroundColorThroughTmux);
  const std::string style(kit::esc::kAskCursorStyle);
  const std::string rows(kit::esc::kAskScreenSizeInCharacters);
  // Terminals answer in the order they are asked, and nearly all of them answer this one. Its
  // reply therefore marks the end: a question before it that has had no answer by then will get
  // none, and there is no need to wait longer. Put earlier, it could not vouch for what follows
  // it.
  const std::string fence(kit::esc::kAskDeviceAttributes);
  // In tmux the color is asked twice, first plainly and then wrapped to pass through. GNU screen
  // gets the plain color question and the fence. For the Linux console and dumb even the fence is
  // left out, as a terminal that is not asked anything has no end of answers to mark.
  const std::vector<Case> cases = {
      {"xterm", {{"TERM", "xterm"}}, true, color + style + rows + fence},
      {"xterm, its window not to grow",
       {{"TERM", "xterm"}},
       false,
       color + style + fence},
      {"the player chose the background",
       {{"TERM", "xterm"}, {"CONSOLE_BACKGROUND", "dark"}},
       true,
       style + rows + fence},
      {"tmux",
       {{"TERM", "tmux-256color"}, {"TMUX", "/tmp/t,1,0"}},
       true,
       color + tmux + style + fence},
      {"GNU screen, which would show the style's question",
       {{"TERM", "screen-256color"}, {"STY", "1.x"}},
       true,
       color + fence},
      {"rxvt", {{"TERM", "rxvt-unicode"}}, true, color + style + fence},
      {"the Linux console", {{"TERM", "linux"}}, true, ""},
      {"dumb", {{"TERM", "dumb"}}, true, ""},
  };
  for (const Case& c : cases) {
    const TerminalTraits traits =
        kit::TraitsOfEnvironment(Environment(c.variables));
    // Comparing the whole string catches a question that is repeated, out of order or unwanted,
    // which searching for single questions would miss.
    EXPECT_EQ(kit::StartupQuestions(traits, c.askScreenRows), c.questions)
        << c.name;
  }
}

}  // namespace
