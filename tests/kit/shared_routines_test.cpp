// The routines the programs share.
#include <gtest/gtest.h>

#include "console_kit.h"
#include "virtual_console.h"

namespace {

using kit::VirtualConsole;

// The three descriptions differ where the tests need it. The third field decides what EndGame does
// to the screen: true returns to a cleared 25-row screen, false leaves the text standing. The last
// field selects how ShowStatus writes its message.
const kit::ProgramDescription kBoardGame{
    "board - a test.\n              version 9",
    "*** the game is done.  goodbye.", true, kit::StatusStyle::Prefixed};
const kit::ProgramDescription kPlainStatus{"plain", "*** bye.", true,
                                           kit::StatusStyle::Plain};
const kit::ProgramDescription kTranscript{"transcript  version 1",
                                          "*** the contest is done.  goodbye.",
                                          false, kit::StatusStyle::Prefixed};

// The expected values fix the exact random sequence, so a change to the generator's arithmetic
// breaks this test even if the numbers still look random.
TEST(Random, WorkedValues) {
  VirtualConsole console(kTranscript, {12, 34, 56, 78});
  std::vector<int> draws;
  uint32_t seed{};
  draws.clear();
  console.Run([&] {
    for (int i = 0; i < 5; ++i) draws.push_back(kit::RandomBelow(100));
    // Reseed replaces the seed with the clock reading, so the five draws before it have no
    // influence on the three after it.
    kit::Reseed();
    seed = kit::randomSeed;
    for (int i = 0; i < 3; ++i) draws.push_back(kit::RandomBelow(100));
  });
  EXPECT_EQ(draws, (std::vector<int>{0, 3, 86, 20, 27, 78, 66, 55}));
  // The seed packs the reading 12:34:56.78 as seconds, hundredths, hours, minutes from the highest
  // byte down: 56 * 16777216 + 78 * 65536 + 12 * 256 + 34 = 944639010.
  EXPECT_EQ(seed, 944639010u);
}

TEST(Random, BelowZeroAndOneGiveZeroAndStillAdvance) {
  VirtualConsole console;
  uint32_t seeds[3]{};
  int draws[2]{};
  console.Run([&] {
    seeds[0] = kit::randomSeed;
    draws[0] = kit::RandomBelow(0);
    seeds[1] = kit::randomSeed;
    draws[1] = kit::RandomBelow(1);
    seeds[2] = kit::randomSeed;
  });
  EXPECT_EQ(draws[0], 0);
  EXPECT_EQ(draws[1], 0);
  // The run starts from seed 0, and a draw multiplies the seed by 134775813 and adds 1. That gives
  // 0 -> 1 -> 134775814, whatever limit was asked for.
  EXPECT_EQ(seeds[1], 1u);
  EXPECT_EQ(seeds[2], 134775814u);
}

TEST(Random, ReseedsWithinOneClockReadingRepeat) {
  VirtualConsole console(kTranscript, {8, 0, 0, 50});
  int first = 0, second = 0, third = 0;
  console.Run([&] {
    kit::Reseed();
    first = kit::RandomBelow(1000);
    kit::Reseed();
    second = kit::RandomBelow(1000);
    // Moves the clock on to its next hundredth, which is the 10 ms checked below. Without this
    // wait the third Reseed would find the same reading and repeat the first draw.
    kit::WaitForClockChange();
    kit::Reseed();
    third = kit::RandomBelow(1000);
  });
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
  EXPECT_EQ(console.ElapsedMs(), 10u);
}

TEST(ZeroPad, PadsToTheWidthAndNeverCuts) {
  EXPECT_EQ(kit::ZeroPad(7, 2), "07");
  EXPECT_EQ(kit::ZeroPad(12, 2), "12");
  EXPECT_EQ(kit::ZeroPad(100, 2), "100");
  EXPECT_EQ(kit::ZeroPad(0, 2), "00");
  // The sign counts toward the width, so -3 already fills two places and gets no zero.
  EXPECT_EQ(kit::ZeroPad(-3, 2), "-3");
}

TEST(PauseFrames, WaitsUnitsDiv60FramesAndAtLeastOne) {
  // The division drops the remainder: 119 / 60 gives 1 and 8000 / 60 gives 133. Below 60 the
  // quotient is 0, which is raised to one frame.
  const std::pair<uint16_t, uint64_t> cases[] = {
      {0, 1}, {59, 1}, {80, 1}, {119, 1}, {120, 2}, {8000, 133}};
  for (const auto& [units, frames] : cases) {
    VirtualConsole console;
    // A lambda cannot capture a structured binding in C++17, so the value goes through an ordinary
    // variable.
    uint16_t pauseUnits{};
    pauseUnits = units;
    console.Run([&] { kit::PauseFrames(pauseUnits); });
    EXPECT_EQ(console.Frames(), frames) << units << " units";
  }
}

TEST(Pauses, FramesFollowA70HzClockWithoutDrift) {
  VirtualConsole console;
  console.Run([&] {
    for (int i = 0; i < 700; ++i) kit::WaitFrame();
    kit::PauseMs(250);
  });
  // 700 frames at 70 Hz take exactly 10000 ms, plus the pause of 250. A frame is about 14.29 ms;
  // rounding each one to 14 would lose 200 ms here.
  EXPECT_EQ(console.ElapsedMs(), 10250u);
}

TEST(Banner, TitleThenCreditLineIn14Blanks) {
  VirtualConsole console(kBoardGame);
  console.Run(kit::ShowBanner);
  const std::vector<std::string> lines = console.TranscriptLines();
  // ASSERT stops the test here, because the checks below would index past the end of a shorter
  // vector.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "board - a test.");
  EXPECT_EQ(lines[2], "              version 9");
  EXPECT_EQ(lines[3].substr(0, 15), std::string(14, ' ') + "b");
  // Staying under 80 columns keeps the credit line from wrapping onto a second row.
  EXPECT_LT(lines[3].size(), 80u);
  EXPECT_EQ(console.CursorRow(), 5);
}

TEST(EndGame, BoardGamesReturnTo25RowsThenSayGoodbye) {
  VirtualConsole console(kBoardGame);
  const kit::RunResult result = console.Run([&] {
    kit::SetScreenMode(50);
    kit::WriteText("board");
    kit::EndGame();
  });
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(console.Rows(), 25);
  // The word written in 50-row mode is gone, and the farewell stands on row 2 below an empty row.
  EXPECT_EQ(console.RowText(1), "");
  EXPECT_EQ(console.RowText(2), "*** the game is done.  goodbye.");
  EXPECT_EQ(console.ColorAt(1, 2), 7);
}

TEST(EndGame, TheTranscriptStaysAsItIs) {
  VirtualConsole console(kTranscript);
  const kit::RunResult result = console.Run([&] {
    kit::WriteText("results");
    kit::EndGame();
  });
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(console.RowText(1), "results");
  // The farewell starts on a new row directly under the existing text, with nothing cleared.
  EXPECT_EQ(console.RowText(2), "*** the contest is done.  goodbye.");
}

TEST(WaitForEnter, PromptsAndThrowsTheLineAway) {
  VirtualConsole console;
  console.TypeLine("whatever");
  console.Run(kit::WaitForEnter);
  // The typed text is echoed after the prompt, but the caller receives none of it.
  EXPECT_EQ(console.RowText(1), "press enter: whatever");
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST(AskYesNo, OnlyYAnswersYes) {
  bool answer = false;
  const std::pair<const char*, bool> cases[] = {
      {"Y", true}, {"y", true}, {"n", false}, {"\r", false}, {"\x1b", false}};
  for (const auto& [key, yes] : cases) {
    VirtualConsole console;
    console.Type(key);
    console.Run([&] { answer = kit::AskYesNo(); });
    EXPECT_EQ(answer, yes) << key;
    // The row still holds just the prompt, so the key is not echoed; the cursor has moved on to
    // the next row.
    EXPECT_EQ(console.RowText(1), "(y/n):");
    EXPECT_EQ(console.CursorRow(), 2);
  }
}

TEST(AskYesNo, AnExtendedKeyAnswersNoAndLeavesItsScanCode) {
  bool answer = false;
  VirtualConsole console;
  // An extended key arrives as two reads, first 0 and then its scan code. AskYesNo takes only the
  // 0, which is not a yes.
  console.Key(kit::scan::Up);
  uint8_t next{};
  console.Run([&] {
    answer = kit::AskYesNo();
    next = kit::GetKey();
  });
  EXPECT_FALSE(answer);
  // The leftover 72 is also the code of the letter H, so a caller that reads on sees it as a typed
  // key unless it discards it first.
  EXPECT_EQ(next, 72);
}

TEST(AskYesNo, OnTheStatusRowClearsTheRowAfterTheAnswer) {
  bool answer = false;
  VirtualConsole console(kBoardGame);
  console.Type("y");
  console.Run([&] {
    kit::SetScreenMode(50);
    kit::ShowStatus("are you sure? ");
    answer = kit::AskYesNoOnStatusRow();
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(console.RowText(50), "");
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 50);
}

TEST(ShowStatus, PrefixedStyleWritesInWhite) {
  VirtualConsole console(kBoardGame);
  console.Run([&] {
    kit::SetScreenMode(50);
    kit::MoveCursor(1, 50);
    // Longer than the new status text, so any part of the old message left uncleared would show up
    // behind it.
    kit::WriteText("an old and longer message");
    kit::ShowStatus("hello");
  });
  EXPECT_EQ(console.RowText(50), ">> hello");
  // Column 4 is the first letter of the message, after the three characters of the prefix. The
  // eight characters written leave the cursor in column 9.
  EXPECT_EQ(console.ColorAt(4, 50), 15);
  EXPECT_EQ(console.CursorColumn(), 9);
}

TEST(ShowStatus, PrefixedStyleLeavesTheColorAloneForAnEmptyText) {
  VirtualConsole console(kBoardGame);
  console.Run([&] {
    kit::SetScreenMode(50);
    kit::ShowStatus("hello");
    kit::SetColor(3);
    // An empty text clears the row and writes no prefix, so the x lands in column 1 and keeps
    // color 3.
    kit::ShowStatus("");
    kit::WriteText("x");
  });
  EXPECT_EQ(console.RowText(50), "x");
  EXPECT_EQ(console.ColorAt(1, 50), 3);
}

TEST(ShowStatus, PrefixedStyleCutsTheMessageAt255Characters) {
  VirtualConsole console(kBoardGame);
  console.Run([&] {
    kit::SetScreenMode(50);
    kit::ShowStatus(std::string(300, 'm'));
  });
  // Written from row 50, the message wrapped past the bottom three times.
  EXPECT_EQ(console.Text(1, 47, 4), ">> m");
  // The prefix counts toward the 255, leaving 252 letters: 77 on the first row, 80 on each of the
  // next two and 15 on the last.
  EXPECT_EQ(console.RowText(50), std::string(255 - 240, 'm'));
}

TEST(ShowStatus, PlainStyleWritesInTheStatusColorEvenWhenEmpty) {
  VirtualConsole console(kPlainStatus);
  console.Run([&] {
    kit::SetScreenMode(50);
    kit::SetStatusColor(9);
    kit::ShowStatus(">> you win!  game over.");
    // Unlike the prefixed style, the plain style switches to the status color even when there is
    // nothing to write, so the x that follows takes color 9.
    kit::ShowStatus("");
    kit::WriteText("x");
  });
  EXPECT_EQ(console.RowText(50), "x");
  EXPECT_EQ(console.ColorAt(1, 50), 9);
}

TEST(WriteRepeated, CountZeroWritesNothing) {
  VirtualConsole console;
  console.Run([&] {
    kit::MoveCursor(5, 5);
    kit::WriteRepeated(0, '*');
    kit::WriteRepeated(3, '*');
  });
  // Exactly three stars starting at column 5 show that the call with count 0 neither wrote nor
  // moved the cursor.
  EXPECT_EQ(console.RowText(5), "    ***");
}

TEST(DrawFrame, BoxWithClearedInsideEachRowEndedByALineBreak) {
  VirtualConsole console;
  console.Run([&] {
    kit::SetScreenMode(50);
    kit::MoveCursor(4, 4);
    kit::WriteText("inside");
    kit::SetColor(9);
    // Column 2 and row 3 are the top left corner, while 5 and 2 measure the inside. The border
    // adds one cell on every side, so the box covers columns 2 to 8 and rows 3 to 6.
    kit::DrawFrame(2, 3, 5, 2);
  });
  EXPECT_EQ(console.Text(2, 3, 7), "\xda\xc4\xc4\xc4\xc4\xc4\xbf");
  EXPECT_EQ(console.Text(2, 4, 7), "\xb3     \xb3");
  EXPECT_EQ(console.Text(2, 5, 7), "\xb3     \xb3");
  EXPECT_EQ(console.Text(2, 6, 7), "\xc0\xc4\xc4\xc4\xc4\xc4\xd9");
  EXPECT_EQ(console.ColorAt(8, 6), 9);
  EXPECT_EQ(console.CursorColumn(), 1);
  // The bottom border on row 6 is followed by a line break too, so the cursor ends at the start of
  // row 7. On the last screen row that break would matter.
  EXPECT_EQ(console.CursorRow(), 7);
}

TEST(CellGrid, StoresEveryCellApart) {
  kit::CellGrid grid{};
  kit::SetCell(grid, 0, 0, 1);
  // 500 does not fit in a byte, so this also checks that a cell holds more than 8 bits.
  kit::SetCell(grid, 57, 46, 500);
  // Cells (1, 0) and (0, 1) get different values, so swapped or overlapping coordinates would be
  // noticed.
  kit::SetCell(grid, 1, 0, 2);
  kit::SetCell(grid, 0, 1, 3);
  EXPECT_EQ(kit::GetCell(grid, 0, 0), 1);
  EXPECT_EQ(kit::GetCell(grid, 57, 46), 500);
  EXPECT_EQ(kit::GetCell(grid, 1, 0), 2);
  EXPECT_EQ(kit::GetCell(grid, 0, 1), 3);
  EXPECT_EQ(kit::GetCell(grid, 2, 2), 0);
}

TEST(CommandLine, WordsAreSplitAtBlanksWithoutQuoting) {
  VirtualConsole console;
  // Word boundaries come from blanks and tabs inside the arguments as well as from the arguments
  // themselves. The empty argument adds no word, and "x  y" counts as two.
  console.SetArguments({"  a ", "", "  b  ", "c\td", "x  y"});
  std::vector<std::string> words;
  int count{};
  words.clear();
  console.Run([&] {
    count = kit::ArgCount();
    // Words are numbered from 1. The loop also asks for 0 and count + 1, and both give an empty
    // string.
    for (int i = 0; i <= count + 1; ++i) words.push_back(kit::ArgWord(i));
  });
  EXPECT_EQ(count, 6);
  EXPECT_EQ(words,
            (std::vector<std::string>{"", "a", "b", "c", "d", "x", "y", ""}));
}

TEST(CtrlBreak, EndsAtTheNextWriteNotDuringThePause) {
  VirtualConsole console;
  console.Type("a").Break().Type("bc");
  int keysRead{};
  keysRead = 0;
  const kit::RunResult result = console.Run([&] {
    kit::GetKey();
    ++keysRead;
    kit::PauseMs(500);  // Ctrl-Break is pressed meanwhile
    ++keysRead;
    kit::WriteText("never");
  });
  EXPECT_EQ(result.exitCode, 255);
  // The second increment is reached because the pause runs its full 500 ms; the break takes effect
  // only in WriteText, which shows ^C in place of its text and ends the run with code 255.
  EXPECT_EQ(keysRead, 2);
  EXPECT_EQ(console.ElapsedMs(), 500u);
  EXPECT_EQ(console.RowText(1), "^C");
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST(CtrlBreak, EndsAKeyWait) {
  VirtualConsole console;
  console.Break().Type("x");
  const kit::RunResult result = console.Run([&] {
    kit::WriteText("wait: ");
    kit::GetKey();
    kit::WriteText("never");
  });
  EXPECT_EQ(result.exitCode, 255);
  // GetKey acts on the break itself, so ^C appears right behind the prompt, before any further
  // write.
  EXPECT_EQ(console.RowText(1), "wait: ^C");
}

TEST(KeyPressed, IdleTimeRunsDownWithThePauses) {
  VirtualConsole console;
  console.Idle(600).Key(kit::scan::F9);
  int pauses{};
  uint8_t keys[2]{};
  pauses = 0;
  console.Run([&] {
    // Each pause uses up 60 of the 600 idle milliseconds, so the key becomes visible after ten
    // rounds.
    while (!kit::KeyPressed()) {
      kit::PauseMs(60);
      ++pauses;
    }
    keys[0] = kit::GetKey();
    keys[1] = kit::GetKey();
  });
  EXPECT_EQ(pauses, 10);
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(keys[1], kit::scan::F9);
}

TEST(VirtualConsole, BusyWaitingNeverHangsARun) {
  {
    VirtualConsole console;
    const kit::RunResult result = console.Run([&] {
      // With nothing left in the script no key can ever arrive, so the polling itself has to end
      // the run.
      while (!kit::KeyPressed()) {
      }
    });
    EXPECT_TRUE(result.scriptEnded);
  }
  {
    VirtualConsole console;
    console.Idle(100).Type("x");
    uint8_t key{};
    console.Run([&] {
      // Here the loop contains no pause, yet the 100 idle milliseconds pass through polling alone
      // and the key then appears.
      while (!kit::KeyPressed()) {
      }
      key = kit::GetKey();
    });
    EXPECT_EQ(key, 'x');
    EXPECT_EQ(console.ElapsedMs(), 100u);
  }
  {
    VirtualConsole console(kTranscript, {8, 0, 0, 50});
    const kit::RunResult result = console.Run([&] {
      const kit::ClockReading start = kit::TimeOfDay();
      // Repeated clock reads move the time on to the next hundredth, so the loop ends normally and
      // the run counts as exited.
      while (kit::TimeOfDay() == start) {
      }
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(console.ElapsedMs(), 10u);
  }
}

TEST(VirtualConsole, ARunEndsWhenTheScriptIsUsedUp) {
  VirtualConsole console;
  console.Type("a");
  const kit::RunResult result = console.Run([&] {
    // The first GetKey takes the a, and the second finds the script empty. Run then returns out of
    // the endless loop, reporting scriptEnded rather than exited.
    for (;;) kit::GetKey();
  });
  EXPECT_FALSE(result.exited);
  EXPECT_TRUE(result.scriptEnded);
}

}  // namespace
