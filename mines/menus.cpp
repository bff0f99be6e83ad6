#include <array>
#include <string_view>

#include "mines_play.h"
#include "mines_state.h"

namespace mines {

namespace {

struct SchemeChoice {
  std::string_view menuLine;
  ColourScheme colors;
};

// frame, hidden, digit, bomb, mark, status, text
constexpr std::array<SchemeChoice, 4> kSchemes{{
    {" 1)  kinda dark", {1, 1, 2, 4, 2, 9, 1}},
    {" 2)  kinda bright", {9, 9, 10, 12, 10, 15, 9}},
    {" 3)  kinda very bright", {15, 15, 13, 12, 11, 15, 14}},
    {" 4)  kinda ugly", {7, 6, 1, 7, 8, 14, 13}},
}};

// The label of each size is what the menu says; the size used is larger.
struct SizeChoice {
  std::string_view menuLine;
  uint16_t columns;
  uint16_t rows;
};

constexpr std::array<SizeChoice, 8> kSizes{{
    {" 1)  small square (10x10)", 14, 14},
    {" 2)  medium square (20x20)", 24, 24},
    {" 3)  large square (35x35)", 35, 35},
    {" 4)  huge square (45x45)", 45, 45},
    {" 5)  small rectangle (20x10)", 28, 14},
    {" 6)  medium rectangle (30x15)", 35, 18},
    {" 7)  large rectangle (40x20)", 42, 22},
    {" 8)  huge rectangle (50x25)", 50, 26},
}};

// Asks until the answer's low 16 bits are a choice from 1 to count; a
// non-number ends the program in the number input itself.
uint16_t ReadChoice(size_t count) {
  for (;;) {
    kit::WriteText("choose now ==> ");
    const auto choice = static_cast<uint16_t>(kit::ReadInteger());
    if (choice >= 1 && choice <= count) return choice;
  }
}

template <size_t N, typename Choice>
const Choice& ShowMenu(std::string_view heading,
                       const std::array<Choice, N>& choices) {
  kit::NewLine();
  kit::WriteLine(heading);
  for (const Choice& choice : choices) kit::WriteLine(choice.menuLine);
  kit::NewLine();
  return choices[ReadChoice(N) - 1];
}

}  // namespace

void ChooseColours() {
  game.colours = ShowMenu("choose a colour scheme.", kSchemes).colors;
  kit::SetStatusColor(game.colours.statusColour);
}

// The board sits right of the middle of the screen, its centre near
// column 53.
void ChooseBoardSize() {
  const SizeChoice& size = ShowMenu("choose a board size.", kSizes);
  game.columns = size.columns;
  game.rows = size.rows;
  game.boardTop = static_cast<uint16_t>((50 - size.rows) / 2);
  game.boardLeft = static_cast<uint16_t>(53 - size.columns / 2);
}

}  // namespace mines
