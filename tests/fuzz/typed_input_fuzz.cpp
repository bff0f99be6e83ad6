// Line input and number input fed arbitrary keys on the virtual console,
// with what a terminal would be sent recorded. A typed line is never longer
// than its limit and holds no control character; a number is what the
// typed token says, or the program stops with the input error; and nothing
// typed reaches the terminal as a control byte or an escape sequence.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console_kit.h"
#include "line_input.h"
#include "number_input.h"
#include "virtual_console.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "typed input: %s\n", what);
    std::abort();
  }
}

// What the program read, kept where the program can reach it.
int lineLimit = 0;
std::vector<std::string> linesRead;
std::vector<int32_t> numbersRead;

void ReadLines() {
  for (;;) linesRead.push_back(kit::ReadLine(lineLimit));
}

void ReadNumbers() {
  for (;;) numbersRead.push_back(kit::ReadInteger());
}

// The terminal is sent printable text (UTF-8 glyphs, no C1 controls),
// carriage returns, line feeds, backspaces and the kit's own CSI sequences
// (cursor moves, erasing, modes, colors), and nothing else.
void CheckTerminalBytes(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B) {
      Require(i + 1 < bytes.size() && bytes[i + 1] == '[',
              "ESC not starting a CSI");
      i += 2;
      while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
      Require(
          i < bytes.size() && std::string_view("ABCDGHJKhlmt").find(bytes[i]) !=
                                  std::string_view::npos,
          "a sequence the kit does not send");
      ++i;
    } else if (byte < 0x20 || byte == 0x7F) {
      Require(byte == '\r' || byte == '\n' || byte == '\b',
              "a raw control byte");
      ++i;
    } else if (byte < 0x80) {
      ++i;
    } else {
      const int length = byte >= 0xF0   ? 4
                         : byte >= 0xE0 ? 3
                         : byte >= 0xC2 ? 2
                                        : 0;
      Require(length > 0 && i + static_cast<size_t>(length) <= bytes.size(),
              "broken UTF-8");
      char32_t code = byte & (0x7F >> length);
      for (int k = 1; k < length; ++k) {
        const auto next =
            static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
        Require((next & 0xC0) == 0x80, "broken UTF-8");
        code = (code << 6) | (next & 0x3F);
      }
      Require(code >= 0xA0, "a C1 control as UTF-8");
      i += static_cast<size_t>(length);
    }
  }
}

// The value of a token as the rules say, by another road than the kit's.
std::optional<int32_t> ReferenceNumber(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  const bool hex = !token.empty() && token[0] == '$';
  if (hex) token.remove_prefix(1);
  if (token.empty()) return std::nullopt;
  for (char c : token) {
    const bool digit = c >= '0' && c <= '9';
    const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit && !(hex && hexLetter)) return std::nullopt;
  }
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(
      token.data(), token.data() + token.size(), value, hex ? 16 : 10);
  if (error != std::errc() || end != token.data() + token.size())
    return std::nullopt;
  if (hex) {
    if (value > 0xFFFFFFFFu) return std::nullopt;
    const auto bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  if (value > (negative ? 0x80000000u : 0x7FFFFFFFu)) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(value)
                                       : static_cast<int64_t>(value));
}

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Line input: any keys, ordinary and extended, editing keys among them.
void FuzzLines(FuzzedDataProvider& input) {
  lineLimit = input.ConsumeIntegralInRange<int>(-1, 300);
  kit::VirtualConsole console;
  while (input.remaining_bytes() > 0) {
    if (input.ConsumeIntegralInRange<int>(0, 15) == 0) {
      console.Key(input.ConsumeIntegral<uint8_t>());
    } else {
      const char key = input.ConsumeIntegral<char>();
      console.Type(std::string_view(&key, 1));
    }
  }
  console.RecordTerminalOutput();
  linesRead.clear();
  console.Run(ReadLines);
  const size_t limit = static_cast<size_t>(
      std::min<int>(std::max(lineLimit, 0), static_cast<int>(kit::kLineLimit)));
  for (const std::string& line : linesRead) {
    Require(line.size() <= limit, "a line longer than its limit");
    for (char c : line) {
      Require(static_cast<unsigned char>(c) >= 32 && c != 127,
              "a control character in a typed line");
    }
  }
  for (const std::string& write : console.TerminalWrites())
    CheckTerminalBytes(write);
}

// Number input: lines of printable characters, each ended by Enter.
void FuzzNumbers(FuzzedDataProvider& input) {
  kit::VirtualConsole console;
  std::vector<std::string> lines;
  while (input.remaining_bytes() > 0) {
    std::string line;
    for (char c : input.ConsumeRandomLengthString(60)) {
      if (static_cast<unsigned char>(c) >= 32 && c != 127) line += c;
    }
    console.TypeLine(line);
    lines.push_back(line.substr(0, kit::kLineLimit));
  }
  console.RecordTerminalOutput();
  numbersRead.clear();
  const kit::RunResult result = console.Run(ReadNumbers);
  // What the rules say the program reads, line by line, to the first token
  // that is not a number.
  std::vector<int32_t> expected;
  bool inputError = false;
  for (const std::string& line : lines) {
    size_t start = 0;
    while (start < line.size() && Blank(line[start])) ++start;
    if (start == line.size()) continue;
    size_t end = start;
    while (end < line.size() && !Blank(line[end]) &&
           end - start < kit::kNumberTokenLimit) {
      ++end;
    }
    const std::optional<int32_t> value =
        ReferenceNumber(std::string_view(line).substr(start, end - start));
    if (!value) {
      inputError = true;
      break;
    }
    expected.push_back(*value);
  }
  Require(numbersRead == expected, "numbers read differ from the typed tokens");
  Require(inputError == (result.exited && result.exitCode == 106),
          "the input error and the typed tokens disagree");
  Require(inputError || result.scriptEnded, "number input ended otherwise");
  for (const std::string& write : console.TerminalWrites())
    CheckTerminalBytes(write);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    FuzzLines(input);
  } else {
    FuzzNumbers(input);
  }
  return 0;
}
