// The contest's constant text tables.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace contest {

inline constexpr std::size_t kRuleCount = 34;
inline constexpr std::size_t kHandleCount = 4;
inline constexpr std::size_t kReasonCount = 95;
inline constexpr std::size_t kCommentCount = 80;

inline constexpr std::size_t kRuleMaxLength = 72;
inline constexpr std::size_t kReasonMaxLength = 64;

// Rule n (1 to 34) stands at index n - 1.
extern const std::array<std::string_view, kRuleCount> contestRules;
// The organisers who announce the delays.
extern const std::array<std::string_view, kHandleCount> judgeHandles;
// Each completes a delay notice after " because ".
extern const std::array<std::string_view, kReasonCount> delayReasons;
// Each completes a line after "> your song ".
extern const std::array<std::string_view, kCommentCount> judgeComments;

}  // namespace contest
