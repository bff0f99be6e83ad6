// Plays a browser test's session on the virtual console and prints, as
// JSON, the screen at each of its checks: what the page's terminal must
// show at that point of the same session on the same clock.
//   session_screens SESSION-FILE
//   session_screens --bombs SESSION-FILE
//                        mirtz: where the bombs lie once the whole session
//                        is played, as [column, row] board cells from 1
//                        (a test that wins by touch marks them)
//
// A session file, one step a line ('#' starts a comment):
//   game NAME            the program (mirtz, pelmindo, trakorama)
//   clock HH:MM:SS.hh    the time of day it starts at
//   scheme light|dark    the page's colour scheme at the start (dark
//                        unless given)
//   switch               the page's button that switches the scheme
//   line TEXT            TEXT typed, then Enter
//   type TEXT            TEXT typed (a blank as "space" alone)
//   key NAME [TIMES]     F1..F10, Up, Down, Left, Right, Home, End, PgUp,
//                        PgDn, Esc, Enter, Backspace
//   click COLUMN ROW     a left click on a screen cell; rclick: the right
//   ctrl-c               Ctrl-C
//   check                the screens are compared here
//   picture FILE         the screen here is the picture FILE (PNG)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "color_map.h"
#include "game_programs.h"
#include "glyphs.h"
#include "mines_program.h"
#include "mines_state.h"
#include "virtual_console.h"

namespace {

struct Check {
  kit::KeyScript script;
  kit::Background background;
};

struct Session {
  std::string game;
  kit::ClockReading clock{12, 0, 0, 0};
  kit::Background background = kit::Background::Dark;
  kit::KeyScript script;
  std::vector<Check> checks;
};

const std::map<std::string, uint8_t>& ExtendedKeys() {
  using namespace kit::scan;
  static const std::map<std::string, uint8_t> keys = {
      {"F1", F1},     {"F2", F2},       {"F3", F3},     {"F4", F4},
      {"F5", F5},     {"F6", F6},       {"F7", F7},     {"F8", F8},
      {"F9", F9},     {"F10", F10},     {"Up", Up},     {"Down", Down},
      {"Left", Left}, {"Right", Right}, {"Home", Home}, {"End", End},
      {"PgUp", PgUp}, {"PgDn", PgDn},
  };
  return keys;
}

const std::map<std::string, std::string>& OrdinaryKeys() {
  static const std::map<std::string, std::string> keys = {
      {"Esc", "\x1b"}, {"Enter", "\r"}, {"Backspace", "\b"}};
  return keys;
}

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "session_screens: " << message << "\n";
  std::exit(2);
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// What the page's terminal is sent for each of the 16 colours on the
// background (SGR parameters), as the page device's presenter sends them.
std::string InksJson(kit::Background background) {
  std::string json;
  for (int colour = 0; colour < 16; ++colour) {
    const kit::Ink ink =
        kit::InkFor(colour, background, kit::ColorDepth::Direct);
    json += (colour > 0 ? "," : "") + JsonString(ink.parameters);
  }
  return "[" + json + "]";
}

// The screen as the check compares it: each row's glyphs, their colours
// (a hexadecimal digit, "-" for the terminal's own) and which blink, and
// the colours' inks.
std::string ScreenJson(const kit::VirtualConsole& console,
                       const kit::RunResult& result,
                       kit::Background background) {
  std::string text, colours, blinks;
  for (int row = 1; row <= console.Rows(); ++row) {
    std::string glyphs, colour, blink;
    for (int column = 1; column <= kit::kColumns; ++column) {
      const uint8_t c = console.CharAt(column, row);
      const bool blank = c == ' ' || c == 0 || c == 0xFF;
      glyphs += blank ? std::string(" ") : kit::GlyphUtf8(c);
      const int value = console.ColorAt(column, row);
      colour += value < 0 ? '-' : "0123456789abcdef"[value];
      blink += console.BlinksAt(column, row) ? '1' : '0';
    }
    const char* comma = row > 1 ? "," : "";
    text += comma + JsonString(glyphs);
    colours += comma + JsonString(colour);
    blinks += comma + JsonString(blink);
  }
  std::string json = "{\"rows\":" + std::to_string(console.Rows());
  json += ",\"cursorRow\":" + std::to_string(console.CursorRow());
  json += ",\"exited\":" + std::string(result.exited ? "true" : "false");
  json += ",\"code\":" + std::to_string(result.exitCode);
  json += ",\"inks\":" + InksJson(background);
  json += ",\"text\":[" + text + "],\"colour\":[" + colours + "],\"blink\":[" +
          blinks + "]}";
  return json;
}

kit::ClockReading ParseClock(const std::string& text) {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d.%d", &hours, &minutes, &seconds,
                  &hundredths) != 4) {
    Fail("not a clock reading: " + text);
  }
  return {static_cast<uint8_t>(hours), static_cast<uint8_t>(minutes),
          static_cast<uint8_t>(seconds), static_cast<uint8_t>(hundredths)};
}

// One step of the session into the script; a check keeps the script so far.
void Step(const std::string& line, Session& session) {
  const size_t blank = line.find(' ');
  const std::string step = line.substr(0, blank);
  const std::string rest =
      blank == std::string::npos ? "" : line.substr(blank + 1);
  std::istringstream words(rest);
  kit::KeyScript& script = session.script;
  if (step == "game") {
    session.game = rest;
  } else if (step == "clock") {
    session.clock = ParseClock(rest);
  } else if (step == "scheme") {
    session.background =
        rest == "light" ? kit::Background::Light : kit::Background::Dark;
  } else if (step == "switch") {
    session.background = session.background == kit::Background::Light
                             ? kit::Background::Dark
                             : kit::Background::Light;
  } else if (step == "line") {
    script.TypeLine(rest);
  } else if (step == "type") {
    script.Type(rest == "space" ? " " : rest);
  } else if (step == "key") {
    std::string name;
    int times = 1;
    words >> name >> times;
    if (ExtendedKeys().contains(name)) {
      script.Key(ExtendedKeys().at(name), times);
    } else if (OrdinaryKeys().contains(name)) {
      for (int n = 0; n < times; ++n) script.Type(OrdinaryKeys().at(name));
    } else {
      Fail("no such key: " + name);
    }
  } else if (step == "click" || step == "rclick") {
    int column = 0, row = 0;
    words >> column >> row;
    script.Click(column, row, step == "rclick");
  } else if (step == "ctrl-c") {
    script.Break();
  } else if (step == "check" || step == "picture") {
    session.checks.push_back({script, session.background});
  } else {
    Fail("no such step: " + step);
  }
}

}  // namespace

// The bombs of mirtz's board as the session leaves it.
void PrintBombs(const Session& session) {
  if (session.game != "mirtz") Fail("--bombs is for mirtz");
  mines::ResetState();
  kit::VirtualConsole console(mines::kDescription, session.clock);
  console.Play(session.script);
  console.Run(mines::RunProgram);
  std::string json;
  for (int row = 1; row <= mines::game.rows; ++row) {
    for (int column = 1; column <= mines::game.columns; ++column) {
      if (mines::CellCode(column, row) % mines::kRevealedCode !=
          mines::kBombCode) {
        continue;
      }
      json += json.empty() ? "" : ",";
      json += "[" + std::to_string(column) + "," + std::to_string(row) + "]";
    }
  }
  std::cout << "[" << json << "]\n";
}

int main(int argc, char** argv) {
  const bool bombs = argc == 3 && std::string(argv[1]) == "--bombs";
  if (argc != 2 && !bombs) {
    Fail("usage: session_screens [--bombs] SESSION-FILE");
  }
  std::ifstream in(argv[argc - 1]);
  if (!in) Fail(std::string("cannot read ") + argv[argc - 1]);
  Session session;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    int times = 1;
    if (line.starts_with("repeat ")) {
      std::istringstream repeat(line.substr(7));
      repeat >> times;
      std::getline(repeat >> std::ws, line);
    }
    for (int n = 0; n < times; ++n) Step(line, session);
  }
  if (bombs) {
    PrintBombs(session);
    return 0;
  }
  const kit_test::GameProgram* program =
      kit_test::FindGameProgram(session.game);
  if (program == nullptr) Fail("no such game: " + session.game);
  std::cout << "[";
  for (size_t n = 0; n < session.checks.size(); ++n) {
    program->resetState();
    kit::VirtualConsole console(*program->description, session.clock);
    console.Play(session.checks[n].script);
    const kit::RunResult result = console.Run(program->run);
    std::cout << (n > 0 ? ",\n" : "")
              << ScreenJson(console, result, session.checks[n].background);
  }
  std::cout << "]\n";
  return 0;
}
