// Blinking by palette: once the terminal has told the colors, blinking
// cells are drawn once in their color's slot and each phase only sets the
// slots' colors; until then, and wherever a color cannot be known, they are
// drawn again at each phase as on any terminal that shows blinking text
// steady.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cell_diff.h"
#include "color_map.h"
#include "escape_sequences.h"
#include "presenter.h"
#include "printable_bytes.h"
#include "screen.h"
#include "viewport.h"
#include "vterm_screen.h"

namespace {

using kit::Background;
using kit::ColorDepth;
using kit::Presenter;
using kit::TerminalReplies;
using kit::TerminalTraits;
using kit_test::PrintableBytes;

TerminalTraits PaletteTraits(Background background = Background::Dark,
                             ColorDepth colors = ColorDepth::Sixteen) {
  TerminalTraits traits;
  traits.colors = colors;
  traits.background = background;
  traits.answersQuestions = true;
  traits.blinksByPalette = true;
  return traits;
}

// A picture, its presenter and the terminal its bytes go to.
struct Rig {
  explicit Rig(TerminalTraits traits) : presenter(traits), term(80, 50) {
    screen.SetMode(50);
    viewport.Resize({80, 50});
  }
  void Text(int column, int row, std::string_view text, uint8_t attr) {
    screen.MoveCursor(column, row);
    screen.SetColor(attr);
    for (char c : text) screen.Write(static_cast<uint8_t>(c));
    screen.MoveCursor(1, 1);
  }
  std::string Update(bool blinkVisible) {
    std::string out;
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), blinkVisible, viewport, out);
    term.Feed(out);
    return out;
  }
  std::string Questions() {
    std::string questions;
    presenter.TakeQuestions(questions);
    return questions;
  }
  // The terminal's answers, as the key decoder keeps them.
  bool Answer(std::optional<std::string> background,
              std::vector<std::pair<int, std::string>> palette,
              std::optional<std::string> foreground = std::nullopt) {
    TerminalReplies replies;
    replies.color = std::move(background);
    replies.palette = std::move(palette);
    replies.foreground = std::move(foreground);
    return presenter.TakeColors(replies);
  }

  kit::Screen screen;
  kit::Viewport viewport;
  Presenter presenter;
  kit_test::VtermScreen term;
};

std::string Slot(int color) {
  return std::to_string(kit::kFirstBlinkSlot + color);
}

// Blinking light red and yellow on a dark background: the colors are asked
// once, the cells redrawn at each phase until the answers come, then drawn
// once in their slots, and a phase is one string of the slots' colors.
TEST(BlinkPalette, APhaseSetsOnlyTheSlotsInView) {
  Rig rig(PaletteTraits());
  rig.Text(1, 1, "steady", 7);
  rig.Text(10, 5, "*", 0x8C);    // blinking light red: palette entry 9
  rig.Text(40, 30, "**", 0x9E);  // blinking yellow: palette entry 11
  rig.Text(60, 40, "*", 0x0C);   // light red, steady
  rig.Update(true);
  EXPECT_EQ(PrintableBytes(rig.Questions()),
            PrintableBytes(kit::esc::AskPaletteColor(9) +
                           kit::esc::AskPaletteColor(11)))
      << "the background's is a start-up question";
  // Until the answers come, the blink is drawn: a blank in the off phase.
  rig.Update(false);
  EXPECT_TRUE(kit_test::IsBlankGlyph(rig.term.At(10, 5).glyph));
  EXPECT_EQ(rig.Questions(), "") << "asked once";

  ASSERT_TRUE(rig.Answer("rgb:0000/0000/0000", {{9, "rgb:ffff/5555/5555"},
                                                {11, "rgb:ffff/ffff/5555"}}));
  const std::string slotted = rig.Update(false);
  EXPECT_EQ(slotted.find("\x1b]4;" + Slot(12) + ";rgb:00/00/00;" + Slot(14) +
                         ";rgb:00/00/00\x1b\\"),
            0u)
      << "the slots take their colors before any glyph in them: "
      << PrintableBytes(slotted);
  for (const auto& [column, row, color] :
       std::vector<std::tuple<int, int, int>>{
           {10, 5, 12}, {40, 30, 14}, {41, 30, 14}}) {
    EXPECT_EQ(rig.term.At(column, row).glyph, U'*') << column << "," << row;
    EXPECT_EQ(rig.term.At(column, row).palette, kit::kFirstBlinkSlot + color);
    EXPECT_FALSE(rig.term.At(column, row).blink);
  }
  EXPECT_EQ(rig.term.At(60, 40).palette, 9) << "a steady cell keeps its ink";

  const std::string on = "\x1b]4;" + Slot(12) + ";rgb:ff/55/55;" + Slot(14) +
                         ";rgb:ff/ff/55\x1b\\";
  const std::string off = "\x1b]4;" + Slot(12) + ";rgb:00/00/00;" + Slot(14) +
                          ";rgb:00/00/00\x1b\\";
  for (int phase = 0; phase < 4; ++phase) {
    const bool visible = phase % 2 == 0;
    rig.term.ForgetTouched();
    EXPECT_EQ(PrintableBytes(rig.Update(visible)),
              PrintableBytes(visible ? on : off));
    for (int row = 1; row <= 50; ++row) {
      for (int column = 1; column <= 80; ++column) {
        EXPECT_FALSE(rig.term.Touched(column, row)) << column << "," << row;
      }
    }
  }
  EXPECT_EQ(rig.Update(false), "") << "the same phase again";

  // A new blinking cell of a color in view goes into its slot, which shows
  // the phase already; the slots the picture set are given back when it is
  // left.
  rig.Text(11, 5, "*", 0x8C);
  const std::string added = rig.Update(false);
  EXPECT_EQ(added.find("\x1b]"), std::string::npos) << PrintableBytes(added);
  EXPECT_EQ(rig.term.At(11, 5).palette, kit::kFirstBlinkSlot + 12);
  std::string leave;
  rig.presenter.Leave(leave);
  EXPECT_NE(leave.find("\x1b]104;" + Slot(12) + ";" + Slot(14) + "\x1b\\"),
            std::string::npos)
      << PrintableBytes(leave);
  EXPECT_EQ(rig.presenter.PaletteSet().entries, 0u);
}

// Where a color cannot be known, its cells are drawn again at each phase:
// no slot string goes out, and the blinking cell is sent each time.
TEST(BlinkPalette, WithoutTheColorsTheCellsAreRedrawn) {
  struct Case {
    const char* name;
    TerminalTraits traits;
    uint8_t attr;
    std::optional<std::string> background;
    std::vector<std::pair<int, std::string>> palette;
  };
  TerminalTraits noPalette = PaletteTraits();
  noPalette.blinksByPalette = false;
  TerminalTraits boldBright = PaletteTraits();
  boldBright.brightAsBold = true;
  const std::vector<Case> cases = {
      {"no background told",
       PaletteTraits(),
       0x8C,
       std::nullopt,
       {{9, "rgb:ffff/0000/0000"}}},
      {"the entry not told",
       PaletteTraits(),
       0x8C,
       "rgb:0000/0000/0000",
       {{10, "rgb:ffff/0000/0000"}}},
      {"an answer that names no color",
       PaletteTraits(),
       0x8C,
       "rgb:0000/0000/0000",
       {{9, "cmyk:1/2/3/4"}}},
      {"a bright color as bold",
       boldBright,
       0x8C,
       "rgb:0000/0000/0000",
       {{1, "rgb:ffff/0000/0000"}, {9, "rgb:ffff/0000/0000"}}},
      {"black hidden on a background not known",
       PaletteTraits(Background::Unknown),
       0x80,
       "rgb:0000/0000/0000",
       {{0, "rgb:0000/0000/0000"}}},
      {"a terminal that is not blinked by palette",
       noPalette,
       0x8C,
       "rgb:0000/0000/0000",
       {{9, "rgb:ffff/0000/0000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.traits);
    rig.Text(10, 5, "*", c.attr);
    rig.Update(true);
    rig.Answer(c.background, c.palette);
    rig.Update(true);
    for (const bool visible : {false, true}) {
      rig.term.ForgetTouched();
      const std::string update = rig.Update(visible);
      EXPECT_EQ(update.find("\x1b]4;"), std::string::npos)
          << PrintableBytes(update);
      EXPECT_TRUE(rig.term.Touched(10, 5)) << PrintableBytes(update);
    }
    EXPECT_EQ(rig.presenter.PaletteSet().entries, 0u);
    EXPECT_EQ(rig.Questions().find(kit::esc::kAskBackgroundColor),
              std::string::npos)
        << "the background is asked at the start or never";
  }
  // Nothing is asked of a terminal that is not blinked by palette.
  Rig plain(noPalette);
  plain.Text(10, 5, "*", 0x8C);
  plain.Update(true);
  EXPECT_EQ(plain.Questions(), "");
}

// The slot's visible color is what the same ink shows elsewhere: the
// default foreground where the background is not known (asked for), the
// color itself in direct colors (nothing to ask but the background); and
// after a Forget the slots are set again.
TEST(BlinkPalette, EachInkTakesItsOwnColor) {
  Rig unknown(PaletteTraits(Background::Unknown));
  unknown.Text(10, 5, "*", 0x8F);  // blinking white: bold default foreground
  unknown.Update(true);
  EXPECT_EQ(PrintableBytes(unknown.Questions()),
            PrintableBytes(kit::esc::kAskForegroundColor));
  ASSERT_TRUE(unknown.Answer("rgb:1010/1010/1010", {}, "rgb:dddd/dddd/dddd"));
  const std::string slotted = unknown.Update(true);
  EXPECT_EQ(slotted.find("\x1b]4;" + Slot(15) + ";rgb:dd/dd/dd\x1b\\"), 0u)
      << PrintableBytes(slotted);
  EXPECT_EQ(unknown.term.At(10, 5).palette, kit::kFirstBlinkSlot + 15);
  EXPECT_TRUE(unknown.term.At(10, 5).bold);
  EXPECT_EQ(PrintableBytes(unknown.Update(false)),
            PrintableBytes("\x1b]4;" + Slot(15) + ";rgb:10/10/10\x1b\\"));

  Rig direct(PaletteTraits(Background::Light, ColorDepth::Direct));
  direct.Text(10, 5, "*", 0x8C);  // light red on white: 0xbe3d3d
  direct.Update(true);
  EXPECT_EQ(direct.Questions(), "") << "a direct color is known";
  ASSERT_TRUE(direct.Answer("rgb:ffff/ffff/ffff", {}));
  EXPECT_EQ(
      direct.Update(true).find("\x1b]4;" + Slot(12) + ";rgb:be/3d/3d\x1b\\"),
      0u);
  direct.presenter.Forget();
  const std::string again = direct.Update(true);
  EXPECT_NE(again.find("\x1b]4;" + Slot(12) + ";rgb:be/3d/3d\x1b\\"),
            std::string::npos)
      << PrintableBytes(again);
}

}  // namespace
