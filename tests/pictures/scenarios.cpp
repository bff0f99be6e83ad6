#include "scenarios.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game_programs.h"

namespace pictures {
namespace {

// Every scene starts at the same time of day, so the clock-driven draws
// (bomb places, kop places, the contest's delays and votes) repeat.
constexpr kit::ClockReading kClock{20, 15, 30, 0};

void MirtzMenus(kit::VirtualConsole& console) { console.TypeLine("2"); }

void Repeat(kit::VirtualConsole& console, uint8_t scanCode, int times) {
  for (int step = 0; step < times; ++step) console.Key(scanCode);
}

// A small square at skill 4 with one open region; the cursor at (7, 6).
void MirtzOpened(kit::VirtualConsole& console) {
  console.TypeLine("2").TypeLine("1").Key(kit::scan::F1);
  Repeat(console, kit::scan::Down, 5);
  Repeat(console, kit::scan::Right, 6);
  console.Type(" ");
}

// The two bombs that the digits beside them give away, marked.
void MirtzPlaying(kit::VirtualConsole& console) {
  MirtzOpened(console);
  Repeat(console, kit::scan::Up, 4);
  Repeat(console, kit::scan::Right, 3);
  console.Type("/").Key(kit::scan::Down).Type("/");
}

// The same game lost on one of those bombs: every bomb blinks.
void MirtzLost(kit::VirtualConsole& console) {
  MirtzOpened(console);
  Repeat(console, kit::scan::Up, 3);
  Repeat(console, kit::scan::Right, 3);
  console.Type(" ");
}

// The first chase a few steps in: the player on his way, the kops out.
void PelmindoCity(kit::VirtualConsole& console) {
  console.Type("n").Key(kit::scan::F1);
  Repeat(console, kit::scan::Right, 6);
  Repeat(console, kit::scan::Down, 4);
}

// The entry form, answered, up to the rules.
void ContestForm(kit::VirtualConsole& console) {
  console.TypeLine("zed")
      .TypeLine("the most leet group")
      .TypeLine("zed@mail.example")
      .TypeLine("nowhere")
      .TypeLine("1200")
      .TypeLine("n")
      .TypeLine("zedsong.mp3");
}

void TrakoramaTranscript(kit::VirtualConsole& console) {
  ContestForm(console);
  console.TypeLine("y").TypeLine("y");
}

// Yes to every question and Enter at every wait, to the results.
void TrakoramaResults(kit::VirtualConsole& console) {
  ContestForm(console);
  for (int answer = 0; answer < 200; ++answer) console.TypeLine("y");
}

}  // namespace

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"mirtz-menus.svg", kit::Background::Dark, MirtzMenus, "mirtz"},
      {"mirtz-playing.svg", kit::Background::Dark, MirtzPlaying, "mirtz"},
      {"mirtz-lost.svg", kit::Background::Dark, MirtzLost, "mirtz"},
      {"pelmindo-city.svg", kit::Background::Dark, PelmindoCity, "pelmindo"},
      {"pelmindo-city-light.svg", kit::Background::Light, PelmindoCity,
       "pelmindo"},
      {"trakorama-transcript.svg", kit::Background::Dark, TrakoramaTranscript,
       "trakorama"},
      {"trakorama-results.svg", kit::Background::Dark, TrakoramaResults,
       "trakorama"},
  };
  return scenarios;
}

namespace {

// Runs the scenario from a fresh state; draw then draws its last screen.
template <typename Draw>
auto Played(const Scenario& scenario, Draw draw) {
  const kit_test::GameProgram* game =
      kit_test::FindGameProgram(scenario.program);
  if (game == nullptr) {
    throw std::logic_error("no game's program is named " +
                           std::string(scenario.program));
  }
  game->resetState();
  kit::VirtualConsole console(*game->description, kClock);
  scenario.script(console);
  console.Run(game->run);
  return draw(console);
}

}  // namespace

std::string Picture(const Scenario& scenario) {
  return Played(scenario, [&](const kit::VirtualConsole& console) {
    return SvgPicture(console, scenario.background);
  });
}

const std::vector<Icon>& Icons() {
  static const std::vector<Icon> icons = {
      // The lost board's corner: digits, hidden cells and two bombs.
      {"mirtz", "mirtz-lost.svg", {53, 18}},
      // The player and a kop between the city's houses.
      {"pelmindo", "pelmindo-city.svg", {26, 37}},
      // The head of the results table, the player's own line in white.
      {"trakorama", "trakorama-results.svg", {1, 1}},
  };
  return icons;
}

IconGrid IconPicture(const Icon& icon) {
  for (const Scenario& scenario : Scenarios()) {
    if (scenario.fileName != icon.pictureFile) continue;
    return Played(scenario, [&](const kit::VirtualConsole& console) {
      return DrawIcon(console, scenario.background, icon.crop);
    });
  }
  throw std::logic_error("no scenario draws " + std::string(icon.pictureFile));
}

}  // namespace pictures
