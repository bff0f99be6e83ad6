// Telling a light background from a dark one: the terminal's answers
// separated from typed keys, the color an answer names, COLORFGBG, and
// which of them decides.
#include "background_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kit::Background;

// ESC and the rest, so no escape byte hides inside a literal.
std::string Esc(std::string_view rest) { return "\x1b" + std::string(rest); }

TEST(BackgroundQuery, AnswersAreSeparatedFromTypedKeys) {
  struct Case {
    const char* name;
    std::string bytes;
    bool fenced;
    std::optional<std::string> color;
    std::string typed;
  };
  // The string has no terminator, so each row can add BEL, ESC backslash or nothing at all and
  // thereby test one ending.
  const std::string white = Esc("]11;rgb:ffff/ffff/ffff");
  // This reply is the fence. Once it has arrived, a color that has not come will not come, which
  // is why the row holding only the fence expects fenced with no color.
  const std::string attributes = Esc("[?62;22c");
  // A complete answer vanishes from typed, and whatever is left keeps its order: "a", the Up key
  // and "q" close up around the two answers taken out. A tail that stops midway stays in typed
  // from its ESC on, so that later bytes can still complete it.
  const std::vector<Case> cases = {
      {"color with BEL, then the fence", white + "\a" + attributes, true,
       "rgb:ffff/ffff/ffff", ""},
      {"color with ST, then the fence", white + Esc("\\") + attributes, true,
       "rgb:ffff/ffff/ffff", ""},
      {"only the fence: no color to wait for", attributes, true, std::nullopt,
       ""},
      {"keys typed around the answers",
       "a" + white + "\a" + Esc("[A") + attributes + "q", true,
       "rgb:ffff/ffff/ffff", "a" + Esc("[A") + "q"},
      {"nothing answered yet", "", false, std::nullopt, ""},
      {"the screen's size in characters, then the fence",
       Esc("[9;40;136t") + attributes, true, std::nullopt, ""},
      {"the screen's size cut off", Esc("[9;40;13"), false, std::nullopt,
       Esc("[9;40;13")},
      {"8-bit answers",
       "\x9d"
       "11;rgb:0/0/0\x9c\x9b?1;2c",
       true, "rgb:0/0/0", ""},
      {"a color cut off: kept for the decoder to swallow", Esc("]11;rgb:ff"),
       false, std::nullopt, Esc("]11;rgb:ff")},
      {"a fence cut off", white + "\a" + Esc("[?62;2"), false,
       "rgb:ffff/ffff/ffff", Esc("[?62;2")},
      {"another private reply is not the fence", Esc("[?1;2$y"), false,
       std::nullopt, Esc("[?1;2$y")},
  };
  for (const Case& c : cases) {
    const kit::TerminalReplies replies = kit::SeparateReplies(c.bytes);
    EXPECT_EQ(replies.fenced, c.fenced) << c.name;
    EXPECT_EQ(replies.color, c.color) << c.name;
    EXPECT_EQ(replies.typed, c.typed) << c.name;
  }
  // The reply reads 9;rows;columns, so 40 is the height and 136 the width. Taking the wrong field
  // would give 136 here.
  EXPECT_EQ(kit::SeparateReplies(Esc("[9;40;136t") + attributes).screenRows,
            40);
  // The cursor's style, with ESC \\ or 0x9C; cut off, it waits for the
  // decoder.
  EXPECT_EQ(kit::SeparateReplies(Esc("P1$r4 q") + Esc("\\")).cursorStyle, 4);
  EXPECT_EQ(kit::SeparateReplies(Esc("P1$r2 q\x9c")).cursorStyle, 2);
  // Without a terminator the style 4 is not yet an answer, so every byte, the ESC included, must
  // stay in typed.
  EXPECT_EQ(kit::SeparateReplies(Esc("P1$r4 ")).typed, Esc("P1$r4 "));
}

TEST(BackgroundQuery, TheColorOfAnAnswer) {
  struct Case {
    const char* color;
    std::optional<Background> background;
  };
  // Channels are scaled by their own digit count: c is 12 of 15, a light grey, not 12 of 65535.
  // The row 7f7f lies just under half of full scale (32639 of 65535) and still counts as Light, so
  // a plain midpoint test on the raw channel would fail it. Malformed text gives no value instead
  // of Dark, which lets a caller tell "unknown" from "dark".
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
  }
}

TEST(BackgroundQuery, ColorFgBgNamesTheBackgroundLast) {
  struct Case {
    const char* value;
    std::optional<Background> background;
  };
  // Only the last field counts, and there must be a semicolon before it: "0;default;15" is Light,
  // while a bare "15" names no background. Here 7 and 15 are light, 0 and 8 dark. "0;150" guards
  // against reading just the leading 15 of a longer number.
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

TEST(BackgroundQuery, ThePlayerThenTheTerminalThenColorFgBgThenDark) {
  struct Case {
    const char* name;
    // Only "light" and "dark" settle the matter. Null, an empty string and any other word pass the
    // decision on to the terminal's answer.
    const char* chosen;
    std::optional<Background> answered;
    const char* colorFgBg;
    Background background;
  };
  // Where a stronger source decides, the weaker ones that are set mostly say the opposite, so a
  // wrong order of precedence changes the result and fails the row.
  const Case cases[] = {
      {"the player says light", "light", Background::Dark, "15;0",
       Background::Light},
      {"the player says dark", "dark", Background::Light, "0;15",
       Background::Dark},
      {"any other word asks", "white", Background::Light, nullptr,
       Background::Light},
      {"the answer over COLORFGBG", nullptr, Background::Dark, "0;15",
       Background::Dark},
      {"no answer: COLORFGBG", nullptr, std::nullopt, "0;15",
       Background::Light},
      {"an unreadable COLORFGBG", "", std::nullopt, "0;default",
       Background::Dark},
      {"nothing at all: dark", nullptr, std::nullopt, nullptr,
       Background::Dark},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::ChooseBackground(c.chosen, c.answered, c.colorFgBg),
              c.background)
        << c.name;
  }
}

TEST(BackgroundQuery, NeverAskedWithoutATerminalOnBothSides) {
  int pipeEnds[2];
  // An ASSERT, because after a failed pipe the two descriptors would hold no usable values for the
  // calls below.
  ASSERT_EQ(pipe(pipeEnds), 0);
  // Both ends are open and the terminal name is an ordinary one, so the refusal has to come from
  // the descriptors being no terminals.
  EXPECT_FALSE(kit::MayAskTerminal(pipeEnds[0], pipeEnds[1], "xterm"));
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

}  // namespace
