// Whole contests from the command line to the goodbye, on the virtual
// console.
#include "contest_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contest_program.h"
#include "contest_state.h"
#include "contest_test_support.h"

namespace contest {
namespace {

using contest_test::ClockNumber;
using contest_test::CountContaining;
using contest_test::CountLines;
using contest_test::StartsWith;

// Plays music contests from a typed script on a virtual console and checks the transcript, the
// screen colors, the exit code and the frames waited. A contest's draws depend on the clock it
// starts at and on the time spent waiting, so the same clock, arguments and answers give the same
// contest again. PlayContest resets the global game, runs the program and returns what the console
// saw, while the game itself stays as the run left it. Checks that read both the transcript and
// the game therefore have to come before the next reset or contest.
const std::string kDots(65, '.');

// The defaults make a form the program accepts: the gme has to read as a whole number, and the
// file name fits its 15 characters, so it comes back uncut in the results table.
struct Form {
  std::string handle = "zed";
  std::string group = "tracksquad";
  std::string email = "zed@mail.example";
  std::string country = "nowhere";
  std::string gme = "1200";
  std::string knows = "n";
  std::string fileName = "zedsong.mp3";
};

// Copies of what the tests need from the console, which PlayContest destroys when it returns.
struct Contest {
  kit::RunResult result;
  std::vector<std::string> lines;
  uint64_t frames = 0;
  uint64_t elapsedMs = 0;
};

// A contest answered straight through: the form, yes to the rules and to
// the finish question, then "y" for every upload question and every press
// of Enter, which throws the "y" away.
void TypeContest(kit::VirtualConsole& console, const Form& form = {}) {
  // The answers go in the order of the form's questions. A line has no label tying it to its
  // question, so a swapped pair would land in the wrong fields, and a word reaching the gme would
  // end the program with error 106.
  for (const std::string* answer :
       {&form.handle, &form.group, &form.email, &form.country, &form.gme,
        &form.knows, &form.fileName}) {
    console.TypeLine(*answer);
  }
  console.TypeLine("y").TypeLine("y");
  // The upload loop gives up after twenty passes, so thirty lines leave ten for the prompts that
  // wait for Enter. Lines left over when the program exits do no harm.
  for (int i = 0; i < 30; ++i) console.TypeLine("y");
}

// Resets before the run and not after it, so callers can still read game.playerIndex and the entry
// slots. Each call wipes the game of the call before.
Contest PlayContest(kit::ClockReading clock,
                    const std::vector<std::string>& arguments = {}) {
  ResetState();
  kit::VirtualConsole console(kDescription, clock);
  console.SetArguments(arguments);
  TypeContest(console);
  Contest contest;
  contest.result = console.Run(RunProgram);
  contest.lines = console.TranscriptLines();
  contest.frames = console.Frames();
  contest.elapsedMs = console.ElapsedMs();
  return contest;
}

// The results table: the 20 lines after "*** here are the contest results.".
std::vector<std::string> Results(const std::vector<std::string>& lines) {
  // The heading at index i is followed by table lines i + 1 to i + 20, so the end of the range is
  // i + 21. A transcript that stops before the table is complete gives an empty vector, which is
  // why callers check for 20 lines before they index.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "*** here are the contest results." &&
        i + 21 <= lines.size()) {
      return {lines.begin() + static_cast<long>(i) + 1,
              lines.begin() + static_cast<long>(i) + 21};
    }
  }
  return {};
}

// Reads the digits in front of the first dot, so "07. ..." gives 7. A line that starts with no
// number makes std::stoi throw.
int Place(const std::string& resultLine) { return std::stoi(resultLine); }

// The frames a contest waits, from its script: fixed pauses, the passes of
// the two loops, the uploads, the notices, and two frames for every letter
// of a made-up name (the rivals' words and the judges' names).
uint64_t ScriptedFrames(const std::vector<std::string>& lines) {
  // Passes are counted by their opening line. This holds for contests that reach the results; a
  // loop that runs out prints its line a 21st time after 20 passes, which would count one pass too
  // many.
  const uint64_t finishPasses =
      CountLines(lines, "it is time to finish your song now.");
  const uint64_t uploadPasses =
      CountLines(lines, "it is time to upload your song.");
  const uint64_t warnings = CountLines(lines, "time is running out quickly!");
  const uint64_t uploads =
      CountLines(lines, "attempting to upload your song now.");
  const uint64_t failures = CountLines(lines, kDots + " FAIL");
  const uint64_t notices = CountContaining(lines, " delayed ");

  uint64_t letters = 0;
  for (int slot = 1; slot <= kEntryCount; ++slot) {
    // The player's own entry was typed on the form, not made up, so its letters cost no frames.
    // The rivals' names are read from the global game, so the transcript passed in must be that of
    // the latest contest.
    if (slot == game.playerIndex) continue;
    const EntryRecord& rival = Slot(slot);
    // The four characters taken off are the file name's extension, which is not counted as made-up
    // letters: a rival file of 11 characters adds 7 letters, or 14 frames.
    letters += rival.handle.Length() + rival.group.Length() +
               rival.fileName.Length() - 4;
  }
  for (const std::string& line : lines) {
    const auto vote = contest_test::ParseVoteLine(line);
    // The judge's name is padded on the left to 20 columns, so 20 less the leading blanks is its
    // length: 13 blanks mean 7 letters.
    if (vote) letters += 20 - vote->name.find_first_not_of(' ');
  }

  // These add up to 3325 frames. With one finish pass, one upload pass and one successful upload,
  // 68 + 68 + 260 more make 3721 frames, about 53 seconds before any letter is counted.
  const uint64_t fixed = 20 + 10 * 36 + 38   // the rule review
                         + 60                // the contest starts
                         + 25 + 10 * 20 * 3  // the verification
                         + 71                // the deadline passes
                         + 11 * (19 + 116)   // the voting
                         + 33 + 33           // results coming, results here
                         + 20 * 30;          // the results table
  // The division comes first and drops its remainder, because each notice waits a whole number of
  // frames: 8300 / 60 is 138, so three notices take 414 frames and not 415.
  return fixed + 68 * (finishPasses + uploadPasses) + 21 * warnings +
         (65 * 4) * uploads + 36 * failures + (8300 / 60) * notices +
         2 * letters;
}

// ------------------------------------------------------------ command line

TEST(ContestCommandLine, AnythingButOneHiddenWordIsRefusedAlone) {
  // Two words are refused even when both are valid. The match is exact: case counts, and neither a
  // shortened nor a lengthened word passes, nor does one argument holding a word twice.
  const std::vector<std::vector<std::string>> refused{{"quibly", "plonk"},
                                                      {"quibly", "x"},
                                                      {"QUIBLY"},
                                                      {"Plonk"},
                                                      {"wobberA"},
                                                      {"quiblyy"},
                                                      {"quibl"},
                                                      {"-h"},
                                                      {"plonk plonk"},
                                                      {"x"},
                                                      {std::string(70, 'q')}};
  for (const auto& arguments : refused) {
    ResetState();
    kit::VirtualConsole console(kDescription);
    console.SetArguments(arguments);
    // Gives the form something to read, so a program that went on past the bad arguments would
    // echo it and fail the comparison of the whole transcript.
    console.TypeLine("zed");
    const kit::RunResult result = console.Run(RunProgram);
    EXPECT_TRUE(result.exited) << arguments[0];
    EXPECT_EQ(result.exitCode, 6) << arguments[0];
    EXPECT_EQ(console.TranscriptLines(),
              std::vector<std::string>{"error: invalid commandline."})
        << arguments[0];
  }
}

TEST(ContestCommandLine, HiddenWordsSwitchNoticesAndRigging) {
  struct Case {
    std::vector<std::string> arguments;
    bool announcementsOn;
    bool rankingRigged;
  };
  // The two switches are independent, and the four combinations are all covered. The last case
  // shows that empty and blank arguments count as none, although there are two of them.
  const Case cases[] = {{{}, true, false},
                        {{"quibly"}, false, false},
                        {{"plonk"}, true, true},
                        {{"wobbera"}, false, true},
                        {{"", "  "}, true, false}};
  for (const Case& c : cases) {
    ResetState();
    kit::VirtualConsole console(kDescription);
    console.SetArguments(c.arguments);
    // Nothing is typed, so the script runs out at the first question. By then the arguments have
    // been handled, and the switches can be read from the game.
    const kit::RunResult result = console.Run(RunProgram);
    // The run stops at the first question of the form.
    EXPECT_TRUE(result.scriptEnded);
    EXPECT_EQ(game.run.announcementsOn, c.announcementsOn);
    EXPECT_EQ(game.rankingRigged, c.rankingRigged);
    EXPECT_EQ(console.TranscriptLines().back(), "what is your handle:");
  }
}

// ------------------------------------------------------------ entry form

void RunEntryForm() { FillEntryForm(); }

// Eight lines answer seven questions. The empty one is passed over by the number read for the gme,
// which takes -17 from the next line, skips the blanks before it and drops the words after it. If
// that read stopped at the empty line, the later answers would each move up by one question.
TEST(ContestEntryForm, KeepsEachAnswerToItsLength) {
  ResetState();
  kit::VirtualConsole console(kDescription);
  console.TypeLine(std::string(70, 'h'))
      .TypeLine(std::string(64, 'g') + "cut")
      .TypeLine("me@mail.example")
      .TypeLine("atlantis")
      .TypeLine("")
      .TypeLine("   -17  and more")
      .TypeLine("yes indeed")
      .TypeLine("a_very_long_file_name.mp3");
  const kit::RunResult result = console.Run(RunEntryForm);
  EXPECT_TRUE(result.exited);
  const EntryRecord& entry = Slot(kPlayerSlot);
  EXPECT_EQ(entry.handle.View(), std::string(64, 'h'));
  EXPECT_EQ(entry.group.View(), std::string(64, 'g'));
  EXPECT_EQ(entry.fileName.View(), "a_very_long_fil");
  EXPECT_EQ(game.profile.email.View(), "me@mail.example");
  EXPECT_EQ(game.profile.country.View(), "atlantis");
  EXPECT_EQ(game.profile.gme, -17);
  EXPECT_EQ(game.profile.knowsAnswer.View(), "yes ");
  // The echo wraps after column 80 and shows the whole typed line.
  const std::vector<std::string> lines = console.TranscriptLines();
  // Guards the index below, since size() - 2 on a shorter transcript would wrap round to a huge
  // number.
  ASSERT_GE(lines.size(), 2u);
  // The question and its trailing blank fill 61 columns, which leaves 19 of the 80 for the answer.
  // The other 6 of its 25 characters go to the next row, though only 15 are stored.
  EXPECT_EQ(lines[lines.size() - 2],
            "enter a filename.  8 characters plus .mp3 or .wav extension: "
            "a_very_long_file_na");
  EXPECT_EQ(lines.back(), "me.mp3");
}

TEST(ContestEntryForm, GmeTakesAnySignedNumber) {
  // The values 7000 and 7001 are both kept as typed, so no limit falls between them. A dollar sign
  // marks hexadecimal, so $1F is 16 + 15 = 31, and the last two cases are the ends of the signed
  // 32-bit range.
  const std::pair<const char*, int32_t> cases[] = {{"7000", 7000},
                                                   {"7001", 7001},
                                                   {"-5", -5},
                                                   {"$1F", 31},
                                                   {"+2147483647", 2147483647},
                                                   {"-2147483648", INT32_MIN}};
  for (const auto& [typed, value] : cases) {
    ResetState();
    kit::VirtualConsole console(kDescription);
    console.TypeLine("h").TypeLine("g").TypeLine("e").TypeLine("c");
    console.TypeLine(typed).TypeLine("n").TypeLine("f.wav");
    EXPECT_TRUE(console.Run(RunEntryForm).exited) << typed;
    EXPECT_EQ(game.profile.gme, value) << typed;
  }
}

// Digits at the start are not enough: "42abc" fails, while "-17  and more" in the test above
// passes because a blank ends the number. Error 106 is Pascal's invalid numeric format, and it is
// also the exit code. Only the message's beginning is compared, not the place it names.
TEST(ContestEntryForm, AGmeThatIsNoNumberEndsTheProgram) {
  for (const char* typed : {"lots", "42abc", "7.5"}) {
    ResetState();
    kit::VirtualConsole console(kDescription);
    console.TypeLine("h").TypeLine("g").TypeLine("e").TypeLine("c");
    console.TypeLine(typed).TypeLine("n").TypeLine("f.wav");
    const kit::RunResult result = console.Run(RunEntryForm);
    EXPECT_EQ(result.exitCode, 106) << typed;
    EXPECT_TRUE(
        StartsWith(console.TranscriptLines().back(), "Runtime error 106 at "))
        << typed;
  }
}

// ------------------------------------------------------------ whole contests

// The transcript's opening as it reads at 12:00:00.00. The rule review
// reseeds after the pause of 1220 units, 20 frames of the 70 Hz clock, so
// at 12:00:00.28; the rules shown there were worked out by hand from the
// shuffle's draws.
TEST(WholeContest, OpensWithTheBannerAndTheForm) {
  const Contest contest = PlayContest({12, 0, 0, 0});
  ASSERT_TRUE(contest.result.exited);
  ASSERT_GT(contest.lines.size(), 30u);
  std::vector<std::string> opening(contest.lines.begin(),
                                   contest.lines.begin() + 30);
  // Of the credit line only the indent is checked: exactly 14 blanks, then some text. It is then
  // replaced by a fixed string so that the remaining lines can be compared by index.
  EXPECT_TRUE(StartsWith(opening[2], std::string(14, ' ')));
  EXPECT_GT(opening[2].size(), 14u);
  EXPECT_NE(opening[2][14], ' ') << opening[2];
  opening[2] = "(the credit line)";
  const std::vector<std::string> expected{
      // clang-format off
      "",
      "trakorama  version 1.1.4",
      "(the credit line)",
      "",
      "music contest entryform follows.",
      "",
      "what is your handle: zed",
      "what is the most leet group you are in: tracksquad",
      "give your email address: zed@mail.example",
      "what country do you live in: nowhere",
      "enter your gme.  for negative just enter 0: 1200",
      "do you know vorlak personally (y/n): n",
      "enter a filename.  8 characters plus .mp3 or .wav extension: zedsong.mp3",
      "",
      "let us now review the contest rules.",
      " 01. do not use 4/4 time.",
      " 02. do not use stereo panning.",
      " 03. do not program your own drums.  use one of the three assigned drumloops.",
      " 04. all songs must borrow melodies from three klonkwerth songs.",
      " 05. do not write your song in mono.",
      " 06. do not use any rave-style \"WHOO-YEAH!\" or \"HEY-DJ!\" voice samples.",
      " 07. all songs must be a cover of a polka song in the disco style.",
      " 08. do not write funk-polka-trance.",
      " 09. all songs must use at least fourteen distinct chords.",
      " 10. all songs must use at least five key changes.",
      "",
      "do you agree to the rules (y/n): y",
      "",
      "*** waiting for registration to finish.",
      "...................",
      // clang-format on
  };
  // Compares line by line instead of the two vectors at once, so a failure names the line, counted
  // from 1.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(opening[i], expected[i]) << "line " << i + 1;
  }
}

// The phases in script order, each line once, with delay notices only where
// their phase stands.
TEST(WholeContest, RunsThePhasesInOrderAndEndsWithTheGoodbye) {
  // This list and phaseAfter run in parallel, 18 entries each, so a milestone added to one needs
  // an entry in the other at the same index. Notices about voting belong after the deadline has
  // passed, before voting starts.
  const std::vector<std::string> milestones{
      "music contest entryform follows.",
      "let us now review the contest rules.",
      "*** waiting for registration to finish.",
      "*** the contest is starting!!",
      "it is time to finish your song now.",
      "*** you must upload your song now.",
      "it is time to upload your song.",
      "your upload was successful.",
      "*** waiting for your upload to be verified.",
      "*** your upload will be verified now.",
      "*** let us find out if you followed the rules.",
      "*** the deadline is coming.",
      "*** the deadline has passed.  voting starts soon.",
      "*** voting starts now.",
      "*** voting is done.  the results are coming soon.",
      "*** the contest results are ready.",
      "*** here are the contest results.",
      "*** the contest is done.  goodbye."};
  // The phase whose notices may stand after each milestone.
  const std::vector<std::string> phaseAfter{"",       "", "registration",
                                            "",       "", "",
                                            "",       "", "upload verification",
                                            "",       "", "deadline",
                                            "voting", "", "results",
                                            "",       "", ""};
  int notices = 0;
  for (int n = 0; n < 8; ++n) {
    const Contest contest = PlayContest(ClockNumber(n * 101));
    // A missed deadline also exits with 1, so the code alone does not prove a full contest.
    // Reaching the last milestone does.
    ASSERT_EQ(contest.result.exitCode, 1);
    EXPECT_EQ(contest.lines.back(), "*** the contest is done.  goodbye.");
    size_t next = 0;
    std::string phase;
    for (const std::string& line : contest.lines) {
      // Only the next expected milestone can match. A repeated line, such as the upload question
      // after a failed upload, is passed over, while one that comes too early leaves next stuck
      // and fails the count after the loop.
      if (next < milestones.size() && line == milestones[next]) {
        phase = phaseAfter[next++];
        continue;
      }
      const size_t delayed = line.find(" delayed ");
      if (delayed == std::string::npos) continue;
      ++notices;
      // Where no notices are allowed the phase is empty, so the text looked for has two blanks
      // between "delayed" and "because", and a notice standing there fails.
      EXPECT_TRUE(
          StartsWith(line.substr(delayed), " delayed " + phase + " because "))
          << line;
    }
    // The message is built only when the check fails, and then next is below the size, so the
    // index is valid.
    EXPECT_EQ(next, milestones.size()) << "missing: " << milestones[next];
    EXPECT_EQ(Results(contest.lines).size(), 20u);
    EXPECT_EQ(contest.frames, ScriptedFrames(contest.lines));
  }
  // Without this, eight contests that happened to have no delays would pass with no notice
  // checked.
  EXPECT_GT(notices, 0);
}

TEST(WholeContest, WithoutDelaysTakesTheScriptedTimeOnTheRealClock) {
  for (int n = 0; n < 5; ++n) {
    const Contest contest = PlayContest(ClockNumber(n * 313), {"quibly"});
    ASSERT_EQ(contest.result.exitCode, 1);
    EXPECT_EQ(CountContaining(contest.lines, " delayed "), 0);
    const uint64_t frames = ScriptedFrames(contest.lines);
    EXPECT_EQ(contest.frames, frames);
    // Frames of the 70 Hz display clock; the run waits for nothing else.
    EXPECT_EQ(contest.elapsedMs, (frames * 1000000 + 69) / 70 / 1000);
    // With the first answers yes, between 62 and 76 seconds.
    if (CountLines(contest.lines, "attempting to upload your song now.") == 1) {
      EXPECT_GE(contest.elapsedMs, 62000u);
      EXPECT_LE(contest.elapsedMs, 76000u);
    }
  }
}

// Finds a clock at which an honest contest without delays puts the player
// in this place.
std::optional<kit::ClockReading> ClockForPlace(int place) {
  // Tries up to 2000 whole contests and gives nothing if none fits, so callers check the result
  // before using it. The game is left as the last contest tried ended it.
  for (int n = 0; n < 2000; ++n) {
    PlayContest(ClockNumber(n * 7), {"quibly"});
    if (game.playerIndex == place) return ClockNumber(n * 7);
  }
  return std::nullopt;
}

// The honest run uses "quibly" and the rigged one "wobbera" because both switch the notices off.
// With equal waits the draws are the same, and the rigging is the only difference between the
// tables. Entries 14 and 1 change places, while the scores stay with the places.
TEST(WholeContest, RiggingMovesThePlayerFromFourteenthToFirst) {
  const auto clock = ClockForPlace(14);
  ASSERT_TRUE(clock);
  const std::vector<std::string> honest =
      Results(PlayContest(*clock, {"quibly"}).lines);
  const Contest rigged = PlayContest(*clock, {"wobbera"});
  ASSERT_EQ(rigged.result.exitCode, 1);
  const std::vector<std::string> results = Results(rigged.lines);
  ASSERT_EQ(results.size(), 20u);
  ASSERT_EQ(honest.size(), 20u);
  // Listed from place 20: place 14 is the 7th line, the winner the last.
  const std::string score = "     score: ";
  // Cuts off the place, such as "14. ", which is four characters, and everything from the score
  // on, so that entries can be compared across different places.
  auto entryOf = [&](const std::string& line) {
    return line.substr(4, line.find(score) - 4);
  };
  auto scoreOf = [&](const std::string& line) {
    return line.substr(line.find(score) + score.size());
  };
  EXPECT_EQ(entryOf(honest[6]), "zedsong.mp3 by zed / tracksquad");
  EXPECT_EQ(entryOf(results[19]), "zedsong.mp3 by zed / tracksquad");
  EXPECT_EQ(scoreOf(results[19]), scoreOf(honest[19]));
  EXPECT_EQ(entryOf(results[6]), entryOf(honest[19]));
  EXPECT_EQ(scoreOf(results[6]), scoreOf(honest[6]));
  // Index i holds place 20 - i, so these are places 20, 15, 13 and 2: the far end of the table and
  // the neighbours of the two that were swapped.
  for (int i : {0, 5, 7, 18}) EXPECT_EQ(results[i], honest[i]);
  EXPECT_EQ(game.playerIndex, 1);
}

TEST(WholeContest, RiggingLeavesAWinnerAlone) {
  const auto clock = ClockForPlace(1);
  ASSERT_TRUE(clock);
  const std::vector<std::string> honest =
      Results(PlayContest(*clock, {"quibly"}).lines);
  EXPECT_EQ(Results(PlayContest(*clock, {"wobbera"}).lines), honest);
  EXPECT_TRUE(StartsWith(honest[19], "01. zedsong.mp3 by zed / tracksquad"));
}

TEST(WholeContest, PlonkRigsButKeepsTheNotices) {
  int notices = 0;
  for (int n = 0; n < 4; ++n) {
    const Contest contest = PlayContest(ClockNumber(n * 59), {"plonk"});
    ASSERT_EQ(contest.result.exitCode, 1);
    notices += CountContaining(contest.lines, " delayed ");
    const std::vector<std::string> results = Results(contest.lines);
    ASSERT_EQ(results.size(), 20u);
    EXPECT_TRUE(StartsWith(results[19], "01. zedsong.mp3 by zed / tracksquad"))
        << results[19];
    // The places run down from 20 at index 0 to 1 at index 19, so the swap has neither doubled nor
    // dropped a number.
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(Place(results[i]), 20 - int(i));
  }
  EXPECT_GT(notices, 0);
}

TEST(WholeContest, ThePlayersLineIsWhiteAndTheRestGrey) {
  ResetState();
  kit::VirtualConsole console(kDescription, {12, 0, 0, 0});
  // Rigging puts the player in place 01, the last line of the table, so the row can be counted
  // from the bottom of the screen without a search.
  console.SetArguments({"wobbera"});
  TypeContest(console);
  ASSERT_EQ(console.Run(RunProgram).exitCode, 1);
  // The screen's last rows: place 01, "press enter: y", a blank row, the
  // goodbye and the cursor's row.
  const int winnerRow = console.Rows() - 4;
  EXPECT_TRUE(StartsWith(console.RowText(winnerRow), "01. zedsong.mp3 by zed"))
      << console.Dump();
  // Column 1 belongs to the place number, which stays grey even on the player's line. The entry
  // starts at column 5, after "01. ", and only there does the color turn white.
  EXPECT_EQ(console.ColorAt(1, winnerRow), 7);
  EXPECT_EQ(console.ColorAt(5, winnerRow), 15);
  EXPECT_EQ(console.ColorAt(5, winnerRow - 1), 7);
  EXPECT_EQ(console.RowText(winnerRow + 3),
            "*** the contest is done.  goodbye.");
  EXPECT_EQ(console.ColorAt(1, winnerRow + 3), 7);
  // Before the results, the transcript stands in the start-up color.
  EXPECT_EQ(console.ColorAt(1, winnerRow - 20), kit::kStartupColor)
      << console.Dump();
}

// Nothing typed reaches the terminal as a control or escape sequence, not
// even through the results table that repeats the handle.
TEST(WholeContest, TypedControlsNeverReachTheTerminal) {
  ResetState();
  kit::VirtualConsole console(kDescription, {12, 0, 0, 0});
  console.SetArguments({"quibly"});
  console.RecordTerminalOutput();
  // The literal is cut after its escapes because a hexadecimal escape takes in every hex digit
  // that follows: "\x07b" would be one character, not a bell and a b.
  console.TypeLine(
      "a\x07"
      "b\x1b"
      "[2Jc\x9b"
      "31m\x08x");
  for (const char* answer :
       {"grp", "e", "c", "0", "n", "f\x0a.mp3", "y", "y"}) {
    console.TypeLine(answer);
  }
  for (int i = 0; i < 30; ++i) console.TypeLine("y");
  ASSERT_EQ(console.Run(RunProgram).exitCode, 1);
  // Bell ignored, Esc wiped "ab", Backspace took back the "m".
  EXPECT_EQ(game.entries[game.playerIndex - 1].handle.View(),
            "[2Jc\x9b"
            "31x");
  // The writes are joined before searching, since a sequence split between two of them would be
  // missed in either one.
  std::string sent;
  for (const std::string& write : console.TerminalWrites()) sent += write;
  EXPECT_EQ(sent.find('\x07'), std::string::npos);
  // Byte 0x9B alone is the one-byte form of Esc [ on terminals that take 8-bit controls, so the
  // typed "31" after it could start a color change. The cent sign goes out as 0xC2 0xA2, which
  // does not contain that byte.
  EXPECT_EQ(sent.find('\x9b'), std::string::npos);
  // The cent sign of code page 437 byte 0x9B, as UTF-8.
  EXPECT_NE(sent.find("[2Jc\xc2\xa2"
                      "31x"),
            std::string::npos);
  // The c ties the search to the typed handle, so a clear-screen sequence sent by the renderer
  // itself is not mistaken for it.
  EXPECT_EQ(sent.find("\x1b[2Jc"), std::string::npos);
}

}  // namespace
}  // namespace contest
