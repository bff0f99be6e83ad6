/*
 * Asks the terminal about itself with escape sequences and judges whether a background is light or
 * dark. AskBackground and AskScreenRows build a question for Ask, which sends it with the device
 * attributes request last and gathers bytes until the answers are in or the time is up.
 * SeparateReplies splits those bytes into answers and typed input; it starts from the first byte
 * at each call and so keeps no state between reads. BackgroundOfColor reads the color text found
 * there, and ChooseBackground ranks such a result against the other sources.
 */
#include "background_query.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include "escape_sequences.h"
#include "system_clock.h"

namespace kit {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel of "rgb:" as a fraction: one to four hex digits.
std::optional<double> Channel(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  // Full scale depends on the number of digits, so "f" is 15/15 and "ffff" is 65535/65535, both 1,
  // while "80" is 128/255, about 0.5.
  const double full = std::pow(16.0, static_cast<double>(digits.size())) - 1;
  return value / full;
}

// Undoes the sRGB transfer curve, because luminance may only be summed from linear light: a
// channel of 0.5 becomes about 0.21.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92
                            : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Goes on after a partial or interrupted write. Any other failure drops the rest without a report,
// and Ask then simply finds no answer.
void Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace

// Takes a complete answer out whole and moves any other byte to typed. An answer that is still
// incomplete ends the loop, so that it and all that follows it stay together at the end of typed.
TerminalReplies SeparateReplies(std::string_view bytes) {
  TerminalReplies replies;
  size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    const size_t colorStart =
        rest.starts_with(esc::kBackgroundColorAnswer)
            ? esc::kBackgroundColorAnswer.size()
        : rest.starts_with(esc::kBackgroundColorAnswer8Bit)
            ? esc::kBackgroundColorAnswer8Bit.size()
            : 0;
    if (colorStart > 0) {
      // Whichever terminator comes first ends it: BEL, ESC \ or 0x9C.
      size_t end = std::string_view::npos;
      size_t terminatorSize = 0;
      for (std::string_view terminator :
           {esc::kBell, esc::kStringTerminator, esc::kStringTerminator8Bit}) {
        const size_t at = rest.find(terminator, colorStart);
        // A terminator that is not found gives npos, the largest value, which is never below end.
        if (at < end) {
          end = at;
          terminatorSize = terminator.size();
        }
      }
      if (end == std::string_view::npos) break;  // not all of it yet
      replies.color = std::string(rest.substr(colorStart, end - colorStart));
      i += end + terminatorSize;
      continue;
    }
    if (rest.starts_with(esc::kCursorStyleAnswer)) {
      // "DCS 1 $ r n SP q ST", ST as ESC \ or 0x9C
      size_t j = esc::kCursorStyleAnswer.size();
      int style = 0;
      // The limit keeps the number from overflowing: at most three digits are taken, and a fourth
      // makes the end below fail to match, so the bytes count as typed.
      while (j < rest.size() && IsDigit(rest[j]) && style < 100) {
        style = style * 10 + (rest[j++] - '0');
      }
      std::string_view end = rest.substr(j);
      // A rest that is a shorter beginning of the expected end, even an empty one, may still be
      // completed by the next read.
      if (end.size() < esc::kCursorStyleEndAndTerminator.size() &&
          esc::kCursorStyleEndAndTerminator.starts_with(end)) {
        break;  // not all of it yet
      }
      if (end.starts_with(esc::kCursorStyleEnd)) {
        end.remove_prefix(esc::kCursorStyleEnd.size());
        const size_t terminator = end.starts_with(esc::kStringTerminator)
                                      ? esc::kStringTerminator.size()
                                  : end.starts_with(esc::kStringTerminator8Bit)
                                      ? esc::kStringTerminator8Bit.size()
                                      : 0;
        if (terminator > 0) {
          replies.cursorStyle = style;
          i += j + esc::kCursorStyleEnd.size() + terminator;
          continue;
        }
      }
    }
    if (rest.starts_with(esc::kScreenSizeAnswer)) {
      // "CSI 9 ; rows ; columns t"
      size_t j = esc::kScreenSizeAnswer.size();
      int rows = 0;
      // Stops after six significant digits, well within an int.
      while (j < rest.size() && IsDigit(rest[j]) && rows < 100000) {
        rows = rows * 10 + (rest[j++] - '0');
      }
      size_t k = j;
      if (k < rest.size() && rest[k] == ';') {
        ++k;
        while (k < rest.size() && IsDigit(rest[k])) ++k;
      }
      if (k == rest.size()) break;  // not all of it yet
      // j stands just after the rows and k after the columns: in "50;132t" j is at the semicolon
      // and k at the t. j is never past k, so both reads are in range after the check above.
      if (rest[k] == esc::kScreenSizeEnd && rest[j] == ';') {
        replies.screenRows = rows;
        i += k + 1;
        continue;
      }
    }
    const size_t attributesStart =
        rest.starts_with(esc::kDeviceAttributesAnswer)
            ? esc::kDeviceAttributesAnswer.size()
        : rest.starts_with(esc::kDeviceAttributesAnswer8Bit)
            ? esc::kDeviceAttributesAnswer8Bit.size()
            : 0;
    if (attributesStart > 0) {
      size_t j = attributesStart;
      while (j < rest.size() && (IsDigit(rest[j]) || rest[j] == ';')) ++j;
      if (j == rest.size()) break;  // not all of it yet
      if (rest[j] == esc::kDeviceAttributesEnd) {
        // Ask takes this as the sign that the terminal has worked through the question.
        replies.fenced = true;
        i += j + 1;
        continue;
      }
    }
    // Only one byte is given up before matching starts again, so an answer right behind a typed
    // key is still found.
    replies.typed += bytes[i++];
  }
  // Empty when the loop ran to the end; after a break, the incomplete answer and what follows it.
  replies.typed += bytes.substr(i);
  return replies;
}

// Reads three channels and ignores whatever follows them, such as the alpha of "rgba:". A gray of
// "rgb:8080/8080/8080" has a luminance of about 0.216 and so counts as light.
std::optional<Background> BackgroundOfColor(std::string_view color) {
  if (color.starts_with("rgba:")) {
    color.remove_prefix(5);
  } else if (color.starts_with("rgb:")) {
    color.remove_prefix(4);
  } else {
    return std::nullopt;
  }
  double channels[3];
  for (double& channel : channels) {
    const size_t slash = color.find('/');
    const std::optional<double> value = Channel(color.substr(0, slash));
    if (!value) return std::nullopt;
    channel = *value;
    // Without a further slash the next channel is empty, which Channel refuses, so a color with
    // fewer than three channels gives no background.
    color = slash == std::string_view::npos ? std::string_view()
                                            : color.substr(slash + 1);
  }
  const double luminance = 0.2126 * Linear(channels[0]) +
                           0.7152 * Linear(channels[1]) +
                           0.0722 * Linear(channels[2]);
  // Black and white text contrast equally at this luminance.
  constexpr double kEvenContrast = 0.179;
  return luminance > kEvenContrast ? Background::Light : Background::Dark;
}

// Only the last field counts: "0;default;15" gives 15, light, and "15;0" gives 0, dark. A last
// field of "default" is no number and gives nothing.
std::optional<Background> BackgroundOfColorFgBg(std::string_view value) {
  const size_t last = value.rfind(';');
  if (last == std::string_view::npos) return std::nullopt;
  const std::string_view background = value.substr(last + 1);
  if (background.empty() || background.size() > 2) return std::nullopt;
  int number = 0;
  for (char c : background) {
    if (!IsDigit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // 7 and 15 are the white and bright white of the usual 16-color palette; any other number counts
  // as dark.
  return number == 7 || number == 15 ? Background::Light : Background::Dark;
}

// The match is exact, so "Light" or an empty value is no choice and ChooseBackground goes on to
// the next source.
std::optional<Background> ChosenBackground(const char* chosen) {
  if (chosen == nullptr) return std::nullopt;
  const std::string_view value = chosen;
  if (value == "light") return Background::Light;
  if (value == "dark") return Background::Dark;
  return std::nullopt;
}

Background ChooseBackground(const char* chosen,
                            std::optional<Background> answered,
                            const char* colorFgBg) {
  if (std::optional<Background> background = ChosenBackground(chosen)) {
    return *background;
  }
  if (answered) return *answered;
  if (colorFgBg != nullptr) {
    if (std::optional<Background> background =
            BackgroundOfColorFgBg(colorFgBg)) {
      return *background;
    }
  }
  return Background::Dark;
}

bool MayAskTerminal(int inputFd, int outputFd, const char* term) {
  if (!isatty(inputFd) || !isatty(outputFd) || term == nullptr) return false;
  // The families of terminals that read an OSC string without showing it;
  // a hardware terminal (vt100, vt220), the Linux console and the like may
  // print the question's text.
  const std::string_view name = term;
  for (std::string_view family :
       {"xterm", "rxvt", "screen", "tmux", "vte", "gnome", "konsole", "kitty",
        "alacritty", "foot", "st-", "wezterm", "iterm", "mintty", "putty",
        "contour", "ms-terminal", "mlterm", "eterm"}) {
    // A prefix is enough, so "xterm-256color" passes. The hyphen in "st-" keeps out other names
    // that merely start with st; the bare name is compared below.
    if (name.starts_with(family)) return true;
  }
  return name == "st";
}

namespace {

// Sends the question and the device attributes request behind it, and
// reads until their answers are in, for at most kBackgroundWaitMs. With
// colorAfterFence, a color answer may still follow the attributes.
TerminalReplies Ask(int inputFd, int outputFd, std::string question,
                    bool colorAfterFence) {
  question += esc::kAskDeviceAttributes;
  Write(outputFd, question);
  const int64_t deadline =
      MonotonicNanos() + int64_t{kBackgroundWaitMs} * 1000000;
  std::string received;
  for (;;) {
    const int64_t left = deadline - MonotonicNanos();
    if (left <= 0) break;
    pollfd in{inputFd, POLLIN, 0};
    // Rounded up to whole milliseconds: with 0.4 ms left, a timeout of 0 would make the loop spin
    // until the deadline.
    const int ready = poll(&in, 1, static_cast<int>((left + 999999) / 1000000));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(inputFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
    // Parsed again from the start, because an answer may be split across two reads.
    const TerminalReplies replies = SeparateReplies(received);
    // After the attributes no answer follows, except a color answer where
    // the question was passed on and the attributes answered at once.
    if (replies.fenced && (replies.color || !colorAfterFence)) break;
  }
  // Keys typed during the wait have been read from the input by now, so typed is the only place
  // they remain.
  return SeparateReplies(received);
}

}  // namespace

TerminalReplies AskBackground(int inputFd, int outputFd, bool askColor,
                              BackgroundAsking asking) {
  std::string question;
  if (askColor) {
    question += esc::kAskBackgroundColor;
    // tmux does not know the question itself; the terminal it runs in may.
    if (asking == BackgroundAsking::ThroughTmux) {
      question += esc::kAskBackgroundColorThroughTmux;
    }
  }
  question += esc::kAskCursorStyle;
  // Through screen or tmux the attributes may arrive before the color, so they alone do not end
  // the wait; if no color comes, it lasts the full time.
  return Ask(inputFd, outputFd, question,
             askColor && asking != BackgroundAsking::Directly);
}

TerminalReplies AskScreenRows(int inputFd, int outputFd) {
  return Ask(inputFd, outputFd, std::string(esc::kAskScreenSizeInCharacters),
             false);
}

}  // namespace kit
