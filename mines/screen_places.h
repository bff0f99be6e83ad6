// Where each thing of mirtz's playing screen stands, for the board size
// chosen: the drawing code writes there, and the small-window layout pins
// the same places.
#pragma once

#include <string_view>

#include "console_kit.h"
#include "mines_state.h"

namespace mines::place {

// "m    i    r    t    z", on the frame's top and bottom rows.
inline constexpr std::string_view kTitle = "m    i    r    t    z";
inline kit::ScreenArea UpperTitle() {
  return {2, game.boardTop - 1, static_cast<int>(kTitle.size()), 1};
}
inline kit::ScreenArea LowerTitle() {
  return {2, game.boardTop + game.rows, static_cast<int>(kTitle.size()), 1};
}

// "total bombs  : " and "defusers left: ", each with four places for its
// number.
inline constexpr int kCounterWidth = 19;
inline kit::ScreenArea BombCounter() {
  return {1, game.boardTop + 2, kCounterWidth, 1};
}
inline kit::ScreenArea DefuserCounter() {
  return {1, game.boardTop + 4, kCounterWidth, 1};
}
// "skill level: (n) " and the level's name: the widest side text.
inline constexpr int kSideWidth = 26;
inline kit::ScreenArea SkillLine() {
  return {1, game.boardTop + 6, kSideWidth, 1};
}

// The three key-help lines, every other row, the widest 24 characters;
// where the terminal may keep function keys for itself, the second way to
// type the keys that start and quit stands in the row below each.
inline kit::ScreenArea KeyHelp() {
  return {1, game.boardTop + game.rows - 6, 24, 6};
}

// The frame around the board and the board inside it.
inline kit::ScreenArea Frame() {
  return {game.boardLeft - 1, game.boardTop - 1, game.columns + 2,
          game.rows + 2};
}

inline constexpr kit::ScreenArea StatusRow{1, 50, kit::kColumns, 1};

}  // namespace mines::place
