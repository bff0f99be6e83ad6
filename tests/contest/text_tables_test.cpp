// The text tables: their shape (counts, lengths, tidiness, the quoted
// entries), and each table's digest, which a changed, dropped, doubled or
// moved character anywhere in it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>

#include "contest_texts.h"

namespace contest {
namespace {

// 64-bit FNV-1a over every entry's bytes, each entry ended by a 0 byte so
// that a character moved from one entry to the next is a change too.
uint64_t Digest(std::span<const std::string_view> table) {
  uint64_t digest = 0xcbf29ce484222325u;
  const auto mix = [&](unsigned char byte) {
    digest = (digest ^ byte) * 0x100000001b3u;
  };
  for (std::string_view entry : table) {
    for (char c : entry) mix(static_cast<unsigned char>(c));
    mix(0);
  }
  return digest;
}

// The digests of the tables as they are written. A change to
// a text that is meant changes its digest here too (the failure gives the
// new one); `git diff` shows which entry changed.
struct WrittenTable {
  std::string_view what;
  std::span<const std::string_view> table;
  uint64_t digest;
};

TEST(ContestTexts, TheDigestTellsAChangedAndAMovedCharacter) {
  const std::string_view written[] = {"is a disgrace.", "sucks ass."};
  const std::string_view changed[] = {"is a disgrace!", "sucks ass."};
  const std::string_view moved[] = {"is a disgrace.s", "ucks ass."};
  EXPECT_NE(Digest(changed), Digest(written));
  EXPECT_NE(Digest(moved), Digest(written));
}

TEST(ContestTexts, ReadAsWritten) {
  const WrittenTable tables[] = {
      {"the rules", contestRules, 0x49960d07c04aab6b},
      {"the judges' handles", judgeHandles, 0x63a3b1553434b83c},
      // The first reason names the scene site, a reserved domain of ours.
      {"the delay reasons after the first", std::span(delayReasons).subspan(1),
       0x91008d40cbeccc3a},
      {"the judges' comments", judgeComments, 0xef8d6bd93f16ea27},
  };
  for (const WrittenTable& written : tables) {
    EXPECT_EQ(Digest(written.table), written.digest)
        << written.what << " are not as written: their digest is now 0x"
        << std::hex << Digest(written.table);
  }
}

// Counts single marks, so one quoted phrase gives 2.
size_t Quotes(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '"'));
}

// Printable ASCII only, no blank at either end, and no double blank but
// between two sentences.
void ExpectTidy(std::string_view text) {
  SCOPED_TRACE(std::string(text));
  // front() and back() need at least one character, so an empty text ends the check here.
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.front(), ' ');
  EXPECT_NE(text.back(), ' ');
  // Bytes from 128 up fail whether char is signed or not: as negative values they miss the lower
  // bound, otherwise the upper one.
  for (char c : text) EXPECT_TRUE(c >= 32 && c < 127) << int(c);
  // The search moves on by one character, so overlapping pairs are seen too. In "a.  b" the one
  // pair follows the full stop and passes; with three blanks the second pair follows a blank and
  // fails.
  for (size_t at = text.find("  "); at != std::string_view::npos;
       at = text.find("  ", at + 1)) {
    // A pair at the very start has no character before it to read. The check of front() above does
    // not stop the function, so this one must.
    ASSERT_GT(at, 0u);
    EXPECT_EQ(text[at - 1], '.');
  }
}

TEST(ContestRules, ThirtyFourTidyRulesWithinTheirLength) {
  std::set<std::string_view> distinct(contestRules.begin(), contestRules.end());
  EXPECT_EQ(distinct.size(), kRuleCount);
  size_t longest = 0;
  for (std::string_view rule : contestRules) {
    ExpectTidy(rule);
    EXPECT_EQ(rule.back(), '.') << rule;
    EXPECT_TRUE(rule.starts_with("do not ") || rule.starts_with("all songs "))
        << rule;
    longest = std::max(longest, rule.size());
  }
  // An exact match, not an upper limit: the constant has to change when the longest rule gets
  // shorter as well as when it grows.
  EXPECT_EQ(longest, kRuleMaxLength);
  EXPECT_EQ(contestRules[1].size(), 72u) << "rule 2";
}

TEST(ContestRules, OnlyRuleFourteenQuotesTheVoiceSamples) {
  for (size_t i = 0; i < kRuleCount; ++i) {
    // Index 13 is rule 14, whose two quoted phrases make four marks.
    EXPECT_EQ(Quotes(contestRules[i]), i == 13 ? 4u : 0u) << "rule " << i + 1;
  }
  EXPECT_NE(contestRules[13].find("\"WHOO-YEAH!\" or \"HEY-DJ!\""),
            std::string_view::npos);
}

TEST(DelayReasons, TidyAndWithinTheirLength) {
  for (std::string_view reason : delayReasons) {
    ExpectTidy(reason);
    EXPECT_LE(reason.size(), kReasonMaxLength) << reason;
    // The notice adds the full stop.
    EXPECT_NE(reason.back(), '.') << reason;
  }
}

TEST(DelayReasons, OnlyTheAdvertisementStandsMoreThanOnce) {
  const std::string_view advertisement = delayReasons[33];
  EXPECT_EQ(delayReasons[41], advertisement);
  EXPECT_EQ(delayReasons[66], advertisement);
  std::set<std::string_view> distinct(delayReasons.begin(), delayReasons.end());
  // Three equal entries leave one in the set, two fewer than the table holds. Any other repeated
  // reason would lower the size further and fail here.
  EXPECT_EQ(distinct.size(), kReasonCount - 2);
}

TEST(DelayReasons, OnlyTheEliteAlgorithmAndTheAdvertisementHoldQuotes) {
  for (size_t i = 0; i < kReasonCount; ++i) {
    const bool quoted = i == 12 || i == 33 || i == 41 || i == 66;
    EXPECT_EQ(Quotes(delayReasons[i]), quoted ? 2u : 0u) << "reason " << i;
  }
  EXPECT_TRUE(delayReasons[33].ends_with("\"click my banners!\""));
  EXPECT_NE(delayReasons[12].find("\"add eliteness points\""),
            std::string_view::npos);
}

TEST(DelayReasons, PraiseOfTheSceneSiteNamesAReservedDomain) {
  EXPECT_NE(delayReasons[0].find(".example"), std::string_view::npos);
}

TEST(JudgeComments, TidyAndDistinct) {
  std::set<std::string_view> distinct(judgeComments.begin(),
                                      judgeComments.end());
  EXPECT_EQ(distinct.size(), kCommentCount);
  for (std::string_view comment : judgeComments) ExpectTidy(comment);
}

TEST(JudgeComments, EndLikeSentencesButForTheMetalBand) {
  for (size_t i = 0; i < kCommentCount; ++i) {
    const char last = judgeComments[i].back();
    // Two entries are exempt from the closing mark: 31 ends in a plain word and is pinned whole,
    // 68 ends with the quote that closes its title.
    if (i == 31) {
      EXPECT_EQ(judgeComments[i], "is worse than metallica");
    } else if (i == 68) {
      EXPECT_EQ(last, '"');
    } else {
      EXPECT_TRUE(last == '.' || last == '!' || last == '?')
          << "comment " << i << ": " << judgeComments[i];
    }
  }
  EXPECT_EQ(judgeComments[42], "SUCKS!");
}

TEST(JudgeComments, OnlyTheMovieTitleIsQuoted) {
  for (size_t i = 0; i < kCommentCount; ++i) {
    EXPECT_EQ(Quotes(judgeComments[i]), i == 68 ? 2u : 0u) << "comment " << i;
  }
}

}  // namespace
}  // namespace contest
