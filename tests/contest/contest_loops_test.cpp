// The two nagging loops, the simulated upload and the verification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest_program.h"
#include "contest_run.h"
#include "contest_state.h"
#include "contest_test_support.h"

namespace contest {
namespace {

using contest_test::CountLines;
using contest_test::EndsWith;

class NaggingLoops : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

void RunFinishLoop() { AwaitFinishedSong(); }
void RunUploadLoop() { AwaitUpload(); }
void RunVerification() { VerifyUpload(); }

// Index of the first line equal to text from index from on, or -1.
int Find(const std::vector<std::string>& lines, std::string_view text,
         size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == text) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(NaggingLoops, AnswersBeginningWithYAreYesAndAllOthersNo) {
  struct Case {
    const char* typed;
    bool yes;
  };
  const Case cases[] = {{"y", true},   {"Y", true},      {"yes", true},
                        {"yx", true},  {"Yellow", true}, {" y", false},
                        {"n", false},  {"no", false},    {"", false},
                        {"ok", false}, {"\x1by", true},  {"x\by", true}};
  for (const Case& c : cases) {
    ResetState();
    kit::VirtualConsole console(kDescription);
    console.TypeLine(c.typed);
    const kit::RunResult result = console.Run(RunFinishLoop);
    // A no asks again, and the script has nothing more to type.
    EXPECT_EQ(result.exited, c.yes) << '"' << c.typed << '"';
    EXPECT_EQ(result.scriptEnded, !c.yes) << '"' << c.typed << '"';
    EXPECT_EQ(game.run.attemptCount, 1);
  }
}

TEST_F(NaggingLoops, FinishLoopKeepsFourCharactersOfTheAnswer) {
  kit::VirtualConsole console(kDescription);
  console.TypeLine("yes, at last");
  console.Run(RunFinishLoop);
  EXPECT_EQ(game.run.finishAnswer.View(), "yes,");
  const std::vector<std::string> lines = console.TranscriptLines();
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "it is time to finish your song now.", "",
                       "is your song finished? (y/n): yes, at last", ""}));
}

TEST_F(NaggingLoops, FinishLoopWarnsEveryFifthPassAndEndsAfterTwentyNos) {
  kit::VirtualConsole console(kDescription);
  for (int i = 0; i < 20; ++i) console.TypeLine(i % 2 ? "n" : "");
  const kit::RunResult result = console.Run(RunFinishLoop);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> lines = console.TranscriptLines();
  EXPECT_EQ(CountLines(lines, "it is time to finish your song now."), 21);
  EXPECT_EQ(CountLines(lines, "time is running out quickly!"), 3);

  // The warnings stand before the 6th, 11th and 16th question.
  int question = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!contest_test::StartsWith(lines[i], "is your song finished? (y/n):")) {
      continue;
    }
    ++question;
    const bool warned =
        i >= 3 && lines[i - 3] == "time is running out quickly!" &&
        lines[i - 2] == "finish your song or fall victim to the organizers!";
    EXPECT_EQ(warned, question == 6 || question == 11 || question == 16)
        << "question " << question;
  }
  EXPECT_EQ(question, 20);

  const int last =
      Find(lines, "it is time to finish your song now.", lines.size() - 12);
  ASSERT_GE(last, 0);
  const std::vector<std::string> ending(lines.begin() + last, lines.end());
  EXPECT_EQ(ending,
            (std::vector<std::string>{
                "it is time to finish your song now.", "", "*** !!!",
                "*** unfortunately you have missed the contest deadline.",
                "*** your song was not uploaded in time, and you are f0cked.",
                "", "*** there will now be a long pause to let this sink in.",
                "", "*** the contest is done.  goodbye."}));
  // 20 passes of 68 frames, 3 warnings of 21, then 133 and 260.
  EXPECT_EQ(console.Frames(), 20u * 68 + 3 * 21 + 133 + 260);
}

TEST_F(NaggingLoops, UploadLoopEndsAfterTwentyPassesWithoutUpload) {
  // Whatever the finish loop counted, the upload loop counts from 0.
  game.run.attemptCount = 7;
  kit::VirtualConsole console(kDescription);
  for (int i = 0; i < 20; ++i) console.TypeLine("n");
  const kit::RunResult result = console.Run(RunUploadLoop);
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> lines = console.TranscriptLines();
  EXPECT_EQ(CountLines(lines, "it is time to upload your song."), 21);
  EXPECT_EQ(
      CountLines(lines, "upload your song or fall victim to the organizers!"),
      3);
  EXPECT_EQ(
      CountLines(lines,
                 "*** unfortunately you have missed the contest deadline."),
      1);
  EXPECT_EQ(lines.back(), "*** the contest is done.  goodbye.");
}

const std::string kDots(65, '.');

// How the last upload of a transcript ended: " OK" or " FAIL", and the line
// after it.
struct UploadEnd {
  std::string result;
  std::string next;
};

UploadEnd LastUpload(const std::vector<std::string>& lines) {
  for (size_t i = lines.size(); i-- > 0;) {
    if (contest_test::StartsWith(lines[i], kDots)) {
      return {lines[i].substr(kDots.size()),
              i + 1 < lines.size() ? lines[i + 1] : ""};
    }
  }
  return {};
}

// The upload's outcome follows the clock when the 65 dots are done. Idle
// time before each typed answer moves that moment: this finds, pass by
// pass, an idle time for which the pass ends as wanted.
class UploadScript {
 public:
  void Answer(std::string typed) { passes_.push_back({0, std::move(typed)}); }

  // Adds a "y" pass whose upload ends with this result and next line.
  bool Upload(std::string_view result, std::string_view next) {
    for (uint32_t idle = 0; idle < 20000; idle += 10) {
      passes_.push_back({idle, "y"});
      const UploadEnd end = LastUpload(Run(false).second);
      if (end.result == result && end.next == next) return true;
      passes_.pop_back();
    }
    return false;
  }

  // The loop through the passes; finished adds the Enter that the prompt
  // after a successful upload waits for.
  std::pair<kit::RunResult, std::vector<std::string>> Run(bool finished) {
    ResetState();
    kit::VirtualConsole console(kDescription);
    for (const Pass& pass : passes_) {
      console.Idle(pass.idleMs).TypeLine(pass.typed);
    }
    if (finished) console.TypeLine("");
    const kit::RunResult result = console.Run(RunUploadLoop);
    return {result, console.TranscriptLines()};
  }

 private:
  struct Pass {
    uint32_t idleMs;
    std::string typed;
  };
  std::vector<Pass> passes_;
};

constexpr std::string_view kNetwork =
    "unfortunately, your upload failed due to a network problem.";
constexpr std::string_view kServer =
    "unfortunately, your upload failed due to too many server users.";
constexpr std::string_view kLineNoise =
    "unfortunately, your upload failed due to telephone line noise.";
constexpr std::string_view kRetry =
    "if there is still time, you can try to upload again.";

TEST_F(NaggingLoops, FailedUploadsCountAsPassesAndTheTwentiethMaySucceed) {
  UploadScript script;
  // Draws 2, 9 and 10 fail, each with its own reason; every pass counts,
  // failed or answered no.
  const std::string_view reasons[] = {kNetwork, kServer, kLineNoise};
  int failure = 0;
  for (int pass = 1; pass <= 19; ++pass) {
    if (pass == 1 || pass == 6 || pass == 12) {
      ASSERT_TRUE(script.Upload(" FAIL", reasons[failure++])) << pass;
    } else {
      script.Answer(pass % 3 ? "n" : "");
    }
  }
  ASSERT_TRUE(script.Upload(" OK", ""));
  const auto [result, lines] = script.Run(true);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(game.run.attemptCount, 20);
  EXPECT_EQ(CountLines(lines, "it is time to upload your song."), 20);
  EXPECT_EQ(CountLines(lines, "time is running out quickly!"), 3);
  EXPECT_EQ(CountLines(lines, "attempting to upload your song now."), 4);
  EXPECT_EQ(CountLines(lines, kDots + " FAIL"), 3);
  EXPECT_EQ(CountLines(lines, kDots + " OK"), 1);
  EXPECT_EQ(CountLines(lines, kRetry), 3);
  for (std::string_view reason : reasons) {
    const int at = Find(lines, reason);
    ASSERT_GT(at, 0) << reason;
    EXPECT_EQ(lines[at - 1], kDots + " FAIL");
    EXPECT_EQ(lines[at + 1], kRetry);
  }
  const std::vector<std::string> tail(lines.end() - 8, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "upload your song now? (y/n): y", "",
                      "attempting to upload your song now.", kDots + " OK", "",
                      "your upload was successful.", "press enter:", ""}));
}

TEST_F(NaggingLoops, AFailedTwentiethUploadMissesTheDeadline) {
  UploadScript script;
  for (int pass = 1; pass <= 19; ++pass) script.Answer("no");
  ASSERT_TRUE(script.Upload(" FAIL", kServer));
  const auto [result, lines] = script.Run(false);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(lines.back(), "*** the contest is done.  goodbye.");
  EXPECT_EQ(CountLines(lines, "it is time to upload your song."), 21);
}

// A first pass answered yes at once draws its outcome 68 frames of the
// question's pause and 65 * 4 frames of dots after the start: 328 frames of
// the 70 Hz clock, 4.6857 s, so the reseed reads the start clock + 4.68 s.
// The draws below 18 at those readings were worked out by hand.
TEST_F(NaggingLoops, UploadOutcomeIsTheDrawBelowEighteenAtTheEndOfTheDots) {
  struct Case {
    kit::ClockReading start;
    kit::ClockReading drawn;
    uint16_t draw;
    std::string_view reason;  // empty for a success
  };
  const Case cases[] = {
      {{12, 0, 0, 0}, {12, 0, 4, 68}, 9, kServer},
      {{12, 0, 0, 2}, {12, 0, 4, 70}, 10, kLineNoise},
      {{12, 0, 0, 5}, {12, 0, 4, 73}, 2, kNetwork},
      {{0, 0, 0, 0}, {0, 0, 4, 68}, 2, kNetwork},
      {{12, 0, 0, 1}, {12, 0, 4, 69}, 1, ""},
      {{12, 0, 0, 30}, {12, 0, 4, 98}, 0, ""},
      {{12, 0, 0, 26}, {12, 0, 4, 94}, 17, ""},
      {{12, 59, 57, 50}, {13, 0, 2, 18}, 13, ""},
      {{23, 59, 58, 0}, {0, 0, 2, 68}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(contest_test::ClockText(c.start) + ", draw " +
                 std::to_string(c.draw));
    ResetState();
    kit::VirtualConsole console(kDescription, c.start);
    console.TypeLine("y");
    console.Run(RunUploadLoop);
    const std::vector<std::string> lines = console.TranscriptLines();
    const UploadEnd end = LastUpload(lines);
    if (c.reason.empty()) {
      EXPECT_EQ(end.result, " OK");
      // Nothing waits between the draw and the prompt after success.
      EXPECT_EQ(console.Now(), c.drawn);
      EXPECT_EQ(lines.back(), "press enter:");
    } else {
      EXPECT_EQ(end.result, " FAIL");
      EXPECT_EQ(end.next, c.reason);
    }
  }
}

TEST_F(NaggingLoops, VerificationPassesTenRuleChecks) {
  kit::VirtualConsole console(kDescription);
  console.TypeLine("");
  const kit::RunResult result = console.Run(RunVerification);
  EXPECT_TRUE(result.exited);
  const std::vector<std::string> lines = console.TranscriptLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "*** your upload will be verified now.");
  EXPECT_EQ(lines[1], "*** let us find out if you followed the rules.");
  EXPECT_EQ(lines[2], "  > rule #01 check .................... OK");
  EXPECT_EQ(lines[11], "  > rule #10 check .................... OK");
  EXPECT_EQ(lines[12], "");
  // The transcript keeps no trailing blanks.
  EXPECT_EQ(lines[13], "press enter:");
  EXPECT_EQ(console.Frames(), 25u + 10 * 20 * 3);
}

}  // namespace
}  // namespace contest
