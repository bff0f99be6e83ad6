// A whole contest answered in tmux: the registration form, prompt by
// prompt, then yes to every upload question and Enter at every other wait
// until the program ends. How a test tells the prompt a contest waits at
// depends on the window's width, so the test says.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace e2e {

// Whether the screen's rows show the contest waiting at the prompt.
using WaitsAtPrompt =
    std::function<bool(const std::vector<std::string>&, std::string_view)>;

// The registration form's prompts and answers, in the order asked.
using ContestForm = std::vector<std::pair<std::string, std::string>>;

// A group name too long for a row of 40 or an 80-column screen's prompt.
inline const std::string kLongGroup =
    "the_most_leet_tracking_group_in_the_world";

inline ContestForm FormAnswers(const std::string& handle,
                               const std::string& email) {
  return {{"what is your handle:", handle},
          {"what is the most leet group you are in:", kLongGroup},
          {"give your email address:", email},
          {"what country do you live in:", "nowhere"},
          {"enter your gme.  for negative just enter 0:", "1200"},
          {"do you know vorlak personally (y/n):", "n"},
          {"enter a filename.  8 characters plus .mp3 or .wav extension:",
           "zedsong.mp3"},
          {"do you agree to the rules (y/n):", "y"},
          {"is your song finished? (y/n):", "y"}};
}

// Waits for each prompt of the form in turn, types its answer with type
// and presses Enter. Stops at the first prompt that does not come.
inline void AnswerTheForm(TmuxSession& session, const ContestForm& form,
                          const WaitsAtPrompt& waitsAt,
                          const std::function<void(const std::string&)>& type) {
  using namespace std::chrono_literals;
  for (const auto& [prompt, answer] : form) {
    ASSERT_TRUE(session.WaitForScreen(
        [&, &prompt = prompt](const auto& rows) {
          return waitsAt(rows, prompt);
        },
        20s))
        << prompt << session.Dump();
    ASSERT_NO_FATAL_FAILURE(type(answer));
    session.SendKeys("Enter");
  }
}

// Yes to every upload question, Enter at every other wait, until the
// program ends; atPressEnter, where given, looks at the screen before each
// Enter. Fails when the contest has not ended within 200 seconds.
inline void AnswerToTheEnd(TmuxSession& session, const WaitsAtPrompt& waitsAt,
                           const std::function<void()>& atPressEnter = {}) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 200s;
  while (!session.WaitForExit(0ms)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << session.Dump();
    const std::vector<std::string> rows = session.Capture();
    if (waitsAt(rows, "upload your song now? (y/n):")) {
      session.SendKeys("y", "Enter");
    } else if (waitsAt(rows, "press enter:")) {
      if (atPressEnter) atPressEnter();
      session.SendKeys("Enter");
    } else {
      std::this_thread::sleep_for(50ms);
      continue;
    }
    session.WaitForScreen(
        [&](const auto& now) {
          return !waitsAt(now, "press enter:") &&
                 !waitsAt(now, "upload your song now? (y/n):");
        },
        5s);
  }
}

}  // namespace e2e
