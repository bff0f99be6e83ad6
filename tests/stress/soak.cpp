// The soak: each game played in a pseudo-terminal with random keys the game
// knows (in the forms of many terminals), random bytes and storms of window
// resizes, under whatever build it is given (the sanitized one finds the
// most). After every game it checks what an outsider can see of the rules,
// and at the end of every run of a program that it ended as it should and
// gave the terminal back.
//
//   soak --bin build-sanitize/bin [--keys 20000] [--game mirtz] [--seed 7]
//
// --keys is per game; the report gives keys per second, the games played,
// the program's peak memory and every finding. The exit code is 0 when
// nothing was found.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game_drivers.h"
#include "pty_program.h"
#include "vterm_screen.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kit_test::VtermScreen;
using stress::GameDriver;
using stress::WeightedKey;
namespace keys = stress::keys;

// The forms in which terminals send each extended key the games use.
const std::map<std::string, std::vector<std::string>>& KeyForms() {
  static const std::map<std::string, std::vector<std::string>> forms{
      {"Up", {"\x1b[A", "\x1bOA", "\x1b[1;5A", "\x1b[2A", "\x1b[a"}},
      {"Down", {"\x1b[B", "\x1bOB", "\x1b[1;2B", "\x1b[b"}},
      {"Left",
       {"\x1b[D", "\x1bOD", "\x1b[1;3D",
        "\x1b"
        "b",
        "\x1bOd"}},
      {"Right",
       {"\x1b[C", "\x1bOC", "\x1b[1;5C",
        "\x1b"
        "f",
        "\x1b[c"}},
      {"Home", {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~", "\x1b[7$"}},
      {"End", {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~", "\x1b[8^"}},
      {"PgUp", {"\x1b[5~", "\x1b[5;5~", "\x1b[5^"}},
      {"PgDn", {"\x1b[6~", "\x1b[6;2~", "\x1b[6$"}},
      {"F1", {"\x1bOP", "\x1b[11~", "\x1b[[A", "\x1b[1;2P"}},
      {"F2", {"\x1bOQ", "\x1b[12~", "\x1b[[B"}},
      {"F3", {"\x1bOR", "\x1b[13~", "\x1b[[C"}},
      {"F5", {"\x1b[15~", "\x1b[[E", "\x1b[15;5~"}},
      {"F8", {"\x1b[19~"}},
      {"F9", {"\x1b[20~"}},
      {"F10", {"\x1b[21~", "\x1b[21;2~"}},
  };
  return forms;
}

class Soak {
 public:
  Soak(std::string binDir, const GameDriver& game, uint32_t seed)
      : binDir_(std::move(binDir)),
        game_(game),
        random_(seed),
        keys_(game.soakKeys) {
    for (const WeightedKey& key : keys_) totalWeight_ += key.weight;
  }

  void Run(long keyBudget);
  void Report(double seconds) const;
  bool Clean() const { return findings_.empty(); }

 private:
  void StartProgram();
  // Plays until the program ends or the budget is used; false when it ran
  // out of keys with the program still running.
  bool PlayProgram(long keyBudget);
  void EndProgram(std::optional<pty::Ending> ending, bool endedByUs);
  std::string RandomKey();
  std::string RandomBytes();
  void ResizeStorm();
  void Settle();
  bool Picture();
  void CheckAfterGame();
  void CheckMinesBoard();
  void CheckChasePanel();
  void CheckTranscriptWidth();
  void CheckSanitizers();
  void Find(const std::string& what);
  int Below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
  }

  std::string binDir_;
  const GameDriver& game_;
  std::mt19937 random_;
  std::vector<WeightedKey> keys_;
  int totalWeight_ = 0;
  std::unique_ptr<pty::Program> program_;
  std::unique_ptr<VtermScreen> screen_;
  size_t checkedUpTo_ = 0;
  int chaseSupplies_[3] = {0, 0, 0};
  bool newChaseMaybe_ = false;
  long keysSent_ = 0;
  int programs_ = 0;
  int gamesChecked_ = 0;
  int resizeStorms_ = 0;
  long peakKilobytes_ = 0;
  std::map<std::string, int> endings_;
  std::vector<std::string> findings_;
};

void Soak::Find(const std::string& what) {
  if (findings_.size() < 50) findings_.push_back(game_.name + ": " + what);
}

std::string Soak::RandomKey() {
  int pick = Below(totalWeight_);
  for (const WeightedKey& key : keys_) {
    if ((pick -= key.weight) < 0) {
      const auto forms = KeyForms().find(key.key);
      if (forms == KeyForms().end()) return key.key;
      return forms->second[static_cast<size_t>(
          Below(static_cast<int>(forms->second.size())))];
    }
  }
  return " ";
}

// Bytes of any value but the signal characters, which would end the game
// as Ctrl-C or stop it as Ctrl-Z; a few of them start an escape sequence.
std::string Soak::RandomBytes() {
  std::string bytes;
  const int length = 1 + Below(24);
  if (Below(3) == 0) bytes += "\x1b[";
  for (int i = 0; i < length; ++i) {
    char byte = static_cast<char>(Below(256));
    if (byte == 0x03 || byte == 0x1A || byte == 0x1C) byte = 'x';
    bytes += byte;
  }
  return bytes;
}

void Soak::ResizeStorm() {
  ++resizeStorms_;
  for (int i = 0; i < 12; ++i) {
    const int columns = 1 + Below(130);
    const int rows = 1 + Below(70);
    program_->Resize(columns, rows);
    screen_->Resize(columns, rows);
    if (Below(2) == 0) program_->Pump(1ms);
  }
  // Sometimes a window too small for a moment (keys wait meanwhile), then
  // one that holds the picture.
  if (Below(5) == 0) {
    const int small = 40 + Below(40);
    const int low = 10 + Below(40);
    program_->Resize(small, low);
    screen_->Resize(small, low);
    const auto back = Clock::now() + 200ms;
    while (Clock::now() < back) program_->Pump(10ms);
  }
  const int columns = 80 + Below(20);
  const int rows = 50 + Below(10);
  program_->Resize(columns, rows);
  screen_->Resize(columns, rows);
}

// Reads until the game has shown what it will show: a short quiet moment
// (blinking keeps the board games from ever being quite silent).
void Soak::Settle() {
  const auto deadline = Clock::now() + 600ms;
  while (program_->Pump(60ms) && Clock::now() < deadline) {
  }
}

// Settles, then tells whether the whole 80 by 50 picture is on the screen
// (not the size notice, not the normal screen after a quit).
bool Soak::Picture() {
  Settle();
  return !program_->WaitForEnd(0ms) && screen_->OnAlternateScreen() &&
         screen_->Columns() >= 80 && screen_->Rows() >= 50;
}

void Soak::StartProgram() {
  pty::Start start;
  start.program = stress::ProgramPath(binDir_, game_.name);
  start.arguments = game_.arguments;
  start.columns = game_.boardGame ? 80 : 100;
  start.rows = game_.boardGame ? 50 : 40;
  screen_ = std::make_unique<VtermScreen>(start.columns, start.rows);
  program_ = std::make_unique<pty::Program>(start);
  program_->OnOutput([this](std::string_view bytes) { screen_->Feed(bytes); });
  checkedUpTo_ = 0;
  std::fill(std::begin(chaseSupplies_), std::end(chaseSupplies_), 0);
  ++programs_;
}

bool Soak::PlayProgram(long keyBudget) {
  if (!stress::GetUnderWay(*program_, game_)) {
    Find("never got under way");
    return true;
  }
  long sent = 0;
  auto lastRead = Clock::now();
  while (sent < keyBudget) {
    const int what = Below(100);
    if (what < 2 && game_.boardGame) {
      ResizeStorm();
    } else if (what < 8) {
      program_->Type(RandomBytes());
      ++sent;
      // A pause as a typist makes: what the bytes left open (a terminal
      // string swallows every key up to its end) is given up after the
      // Esc wait, and the keys after it count again.
      const auto resume = Clock::now() + 60ms;
      while (Clock::now() < resume) program_->Pump(10ms);
    } else {
      std::string batch;
      for (int i = 0; i < 16; ++i) {
        const std::string key = RandomKey();
        // F1 and F2 may start a new chase, whose supplies start at none.
        for (const char* name : {"F1", "F2"}) {
          const std::vector<std::string>& forms = KeyForms().at(name);
          newChaseMaybe_ |=
              std::find(forms.begin(), forms.end(), key) != forms.end();
        }
        batch += key;
      }
      program_->Type(batch);
      sent += 16;
    }
    if (program_->Pump(0ms)) lastRead = Clock::now();
    if (program_->WaitForEnd(0ms)) break;
    CheckAfterGame();
    // A chase whose tank ran dry in a house entrance runs on for ever and
    // reads no key: the player gives up with Ctrl-C.
    if (Clock::now() - lastRead > 5s) {
      program_->Signal(SIGINT);
      break;
    }
  }
  keysSent_ += sent;
  return sent >= keyBudget;
}

void Soak::EndProgram(std::optional<pty::Ending> ending, bool endedByUs) {
  if (!ending) {
    Find("did not end when asked to; killed");
    program_.reset();
    return;
  }
  ++endings_[pty::Describe(*ending)];
  // The ways a program may end here: its normal end, the input error, and
  // Ctrl-C (typed by the player, or the keyboard given up on).
  const bool expected =
      !ending->signalled && (ending->code == 1 || ending->code == 255 ||
                             (ending->code == 106 && !game_.nonNumber.empty()));
  if (!expected)
    Find("ended by " + pty::Describe(*ending) +
         (endedByUs ? "" : " on its own"));
  std::vector<std::string> left = program_->Modes().LeftChanged();
  for (const std::string& setting : program_->TermiosChanged())
    left.push_back(setting);
  if (!left.empty()) {
    std::string text;
    for (const std::string& item : left) text += " " + item;
    Find("terminal left with" + text);
  }
  if (!game_.boardGame) CheckTranscriptWidth();
  CheckSanitizers();
  program_.reset();
}

void Soak::Run(long keyBudget) {
  long left = keyBudget;
  while (left > 0) {
    StartProgram();
    const long before = keysSent_;
    const bool budgetUsed = PlayProgram(left);
    left -= std::max(1L, keysSent_ - before);
    if (const std::optional<int> pid = program_->Pid()) {
      std::ifstream status("/proc/" + std::to_string(*pid) + "/status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
          peakKilobytes_ =
              std::max(peakKilobytes_, std::atol(line.c_str() + 6));
        }
      }
    }
    bool endedByUs = false;
    if (budgetUsed && !program_->WaitForEnd(0ms)) {
      endedByUs = true;
      if (game_.boardGame) {
        program_->Resize(80, 50);
        screen_->Resize(80, 50);
        stress::EndNormally(*program_, game_, 20s);
      } else {
        // The contest reads no key during its pauses, so the keyboard
        // queue may be full: Ctrl-C's signal comes straight.
        program_->Signal(SIGINT);
      }
    }
    EndProgram(program_->WaitForEnd(20s), endedByUs);
  }
}

void Soak::CheckSanitizers() {
  for (const char* report :
       {"AddressSanitizer", "runtime error:", "LeakSanitizer"}) {
    const size_t at = program_->Output().find(report);
    if (at != std::string::npos)
      Find("sanitizer report: " + program_->Output().substr(at, 300));
  }
}

void Soak::CheckAfterGame() {
  const std::string& output = program_->Output();
  if (game_.afterGame == stress::AfterGame::kMineCounts) {
    const size_t over = output.find("game over.", checkedUpTo_);
    checkedUpTo_ = output.size() > 16 ? output.size() - 16 : 0;
    if (over != std::string::npos) {
      CheckMinesBoard();
      program_->Type(keys::kF1);
    }
  } else if (game_.afterGame == stress::AfterGame::kChasePanel) {
    const size_t over = output.find("game over.", checkedUpTo_);
    const bool win =
        output.find("let's smoke a bong", checkedUpTo_) != std::string::npos;
    checkedUpTo_ = output.size() > 32 ? output.size() - 32 : 0;
    if (over != std::string::npos || win || Below(64) == 0) CheckChasePanel();
  }
}

// After a mirtz game the bombs are all shown, blinking: every revealed
// digit then counts its bomb neighbours and a revealed blank has none.
void Soak::CheckMinesBoard() {
  // Keys typed after the end may have started the next game already, whose
  // bombs are hidden.
  auto over = [this] {
    return screen_->RowText(50).find("game over.") != std::string::npos;
  };
  if (!Picture() || !over()) return;
  int left = 0, top = 0;
  for (int row = 1; row <= 50 && left == 0; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (screen_->At(column, row).glyph == U'\u250C') {
        left = column;
        top = row;
        break;
      }
    }
  }
  if (left == 0) return;
  int right = left + 1;
  while (right <= 80 && screen_->At(right, top).glyph != U'\u2510') ++right;
  int bottom = top + 1;
  while (bottom <= 50 && screen_->At(left, bottom).glyph != U'\u2514') ++bottom;
  if (right > 80 || bottom > 50) return;
  const int columns = right - left - 1;
  const int rows = bottom - top - 1;
  // Four looks a blink period apart: a bomb shows "!" or a blinking "/"
  // in one of them, a steady cell the same in all.
  std::vector<std::vector<char32_t>> looks;
  for (int look = 0; look < 4; ++look) {
    std::vector<char32_t> cells;
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const char32_t glyph = screen_->At(left + column, top + row).glyph;
        cells.push_back(glyph == 0 ? U' ' : glyph);
      }
    }
    looks.push_back(cells);
    const auto next = Clock::now() + 120ms;
    while (Clock::now() < next) program_->Pump(10ms);
  }
  if (!over()) return;
  auto at = [&](int look, int column, int row) {
    return looks[static_cast<size_t>(look)]
                [static_cast<size_t>((row - 1) * columns + column - 1)];
  };
  auto bomb = [&](int column, int row) {
    bool bang = false, mark = false, blank = false;
    for (int look = 0; look < 4; ++look) {
      bang |= at(look, column, row) == U'!';
      mark |= at(look, column, row) == U'/';
      blank |= at(look, column, row) == U' ';
    }
    return bang || (mark && blank);
  };
  ++gamesChecked_;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      char32_t shown = U'?';
      for (int look = 0; look < 4; ++look) {
        if (at(look, column, row) != at(0, column, row)) shown = 0;
      }
      if (shown != 0) shown = at(0, column, row);
      const bool digit = shown >= U'1' && shown <= U'8';
      if (!digit && shown != U' ') continue;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int c = column + dx, r = row + dy;
          if ((dx != 0 || dy != 0) && c >= 1 && c <= columns && r >= 1 &&
              r <= rows) {
            neighbours += bomb(c, r);
          }
        }
      }
      const int expected = digit ? static_cast<int>(shown - U'0') : 0;
      if (neighbours != expected) {
        Find("mirtz cell (" + std::to_string(column) + ", " +
             std::to_string(row) + ") shows " +
             (digit ? std::string(1, static_cast<char>(shown)) : "a blank") +
             " beside " + std::to_string(neighbours) + " bombs");
        return;
      }
    }
  }
}

// The chase's panel: each supply shown as its glyphs then dots, two places
// each; the gauges as blocks then dots, eight places; the matches, bongs and
// weed carried never fewer than before within a chase (a new chase starts
// them all at none); a win only with all six.
void Soak::CheckChasePanel() {
  if (!Picture()) return;
  const char32_t glyphs[4] = {U'$', U'\u203C', U'\u255F', U'\u2248'};
  int counts[4] = {0, 0, 0, 0};
  for (int group = 0; group < 4; ++group) {
    const char32_t first = screen_->At(2 + 2 * group, 7).glyph;
    const char32_t second = screen_->At(3 + 2 * group, 7).glyph;
    if (first == glyphs[group] && second == glyphs[group])
      counts[group] = 2;
    else if (first == glyphs[group] && second == U'.')
      counts[group] = 1;
    else if (first == U'.' && second == U'.')
      counts[group] = 0;
    else {
      Find("pelmindo supplies row malformed: " + screen_->RowText(7));
      return;
    }
  }
  for (int row : {10, 13}) {
    bool dots = false;
    for (int column = 2; column <= 9; ++column) {
      const char32_t glyph = screen_->At(column, row).glyph;
      if (glyph == U'.')
        dots = true;
      else if (glyph != U'\u2592' || dots) {
        Find("pelmindo gauge malformed: " + screen_->RowText(row));
        return;
      }
    }
  }
  ++gamesChecked_;
  const bool allNone = counts[1] == 0 && counts[2] == 0 && counts[3] == 0;
  const bool newChase = std::exchange(newChaseMaybe_, false);
  for (int item = 0; item < 3; ++item) {
    if (counts[item + 1] < chaseSupplies_[item] && !allNone && !newChase) {
      Find("pelmindo supplies went down within a chase: " +
           screen_->RowText(7));
    }
    chaseSupplies_[item] = counts[item + 1];
  }
  if (program_->Output().find("let's smoke a bong", checkedUpTo_) !=
          std::string::npos &&
      (counts[1] != 2 || counts[2] != 2 || counts[3] != 2)) {
    Find("pelmindo won without all six supplies: " + screen_->RowText(7));
  }
}

// The contest breaks its lines after column 80 itself, whatever the
// window's width.
void Soak::CheckTranscriptWidth() {
  ++gamesChecked_;
  std::vector<std::string> rows = screen_->Scrollback();
  for (int row = 1; row <= screen_->Rows(); ++row)
    rows.push_back(screen_->RowText(row));
  for (const std::string& row : rows) {
    size_t glyphs = 0;
    for (unsigned char byte : row) glyphs += (byte & 0xC0) != 0x80;
    if (glyphs > 80) {
      Find("a transcript line of " + std::to_string(glyphs) +
           " columns: " + row);
      return;
    }
  }
}

void Soak::Report(double seconds) const {
  std::printf(
      "%-10s %9ld keys in %6.1f s: %7.0f keys/s; %d programs, %d games "
      "checked, "
      "%d resize storms, peak memory %ld MB\n",
      game_.name.c_str(), keysSent_, seconds,
      keysSent_ / std::max(seconds, 0.001), programs_, gamesChecked_,
      resizeStorms_, peakKilobytes_ / 1024);
  std::printf("%-10s endings:", "");
  for (const auto& [ending, count] : endings_)
    std::printf(" %s x%d", ending.c_str(), count);
  std::printf("\n");
  for (const std::string& finding : findings_)
    std::printf("FINDING %s\n", finding.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string binDir;
  std::string only;
  long keys = 20000;
  uint32_t seed = static_cast<uint32_t>(std::random_device{}());
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--bin") == 0) binDir = argv[i + 1];
    if (std::strcmp(argv[i], "--keys") == 0) keys = std::atol(argv[i + 1]);
    if (std::strcmp(argv[i], "--game") == 0) only = argv[i + 1];
    if (std::strcmp(argv[i], "--seed") == 0)
      seed = static_cast<uint32_t>(std::atol(argv[i + 1]));
  }
  if (binDir.empty() || keys < 1) {
    std::fprintf(stderr,
                 "usage: soak --bin DIR [--keys N] [--game NAME] [--seed S]\n");
    return 2;
  }
  std::printf("soak: seed %u, %ld keys per game\n", seed, keys);
  bool clean = true;
  if (!only.empty()) stress::Driver(only);  // a name the games file lists
  for (const GameDriver& game : stress::Games()) {
    if (!only.empty() && game.name != only) continue;
    Soak soak(binDir, game, seed);
    const auto start = Clock::now();
    soak.Run(keys);
    soak.Report(std::chrono::duration<double>(Clock::now() - start).count());
    std::fflush(stdout);
    clean &= soak.Clean();
  }
  return clean ? 0 : 1;
}
