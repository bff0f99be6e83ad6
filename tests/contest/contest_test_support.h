// Helpers for the contest's tests: clock readings, and readers of the
// transcript's lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console_kit.h"
#include "contest_program.h"
#include "virtual_console.h"

namespace contest_test {

// The n-th of a series of clock readings 0.37 s apart from 12:00:00.00, so
// that a loop over n meets many different seeds.
inline kit::ClockReading ClockNumber(int n) {
  const int centis = 12 * 360000 + n * 37;
  return {static_cast<uint8_t>(centis / 360000),
          static_cast<uint8_t>(centis / 6000 % 60),
          static_cast<uint8_t>(centis / 100 % 60),
          static_cast<uint8_t>(centis % 100)};
}

// "hh:mm:ss.cc", for failure messages.
inline std::string ClockText(kit::ClockReading clock) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", clock.hours,
                clock.minutes, clock.seconds, clock.hundredths);
  return text;
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

inline int CountLines(const std::vector<std::string>& lines,
                      std::string_view line) {
  int count = 0;
  for (const std::string& each : lines) count += each == line;
  return count;
}

inline int CountContaining(const std::vector<std::string>& lines,
                           std::string_view part) {
  int count = 0;
  for (const std::string& each : lines) {
    count += each.find(part) != std::string::npos;
  }
  return count;
}

inline bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A word of minLength to maxLength letters.
inline bool IsLetterWord(std::string_view text, size_t minLength,
                         size_t maxLength) {
  if (text.size() < minLength || text.size() > maxLength) return false;
  for (char c : text) {
    if (!IsLetter(c)) return false;
  }
  return true;
}

// A judge's name: 20 characters, up to 14 leading blanks, then letters, "^"
// and "_".
inline bool IsJudgeName(std::string_view name) {
  if (name.size() != 20) return false;
  const size_t made = name.find_first_not_of(' ');
  if (made == std::string_view::npos || made > 14) return false;
  for (char c : name.substr(made)) {
    if (!IsLetter(c) && c != '^' && c != '_') return false;
  }
  return true;
}

// "<judge name> voted on your song and gave it <vote> points."
struct VoteLine {
  std::string name;
  int vote = 0;
};

inline std::optional<VoteLine> ParseVoteLine(std::string_view line) {
  constexpr std::string_view kGave = " voted on your song and gave it ";
  constexpr std::string_view kPoints = " points.";
  if (line.size() < 20 + kGave.size() + 2 + kPoints.size()) return std::nullopt;
  if (!IsJudgeName(line.substr(0, 20)) ||
      line.substr(20, kGave.size()) != kGave || !EndsWith(line, kPoints)) {
    return std::nullopt;
  }
  const std::string_view digits = line.substr(
      20 + kGave.size(), line.size() - 20 - kGave.size() - kPoints.size());
  if (digits.size() < 2 || digits.size() > 3) return std::nullopt;
  int vote = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    vote = vote * 10 + (c - '0');
  }
  return VoteLine{std::string(line.substr(0, 20)), vote};
}

}  // namespace contest_test
