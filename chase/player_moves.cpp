/*
 * Moves the player one step or through the tunnel and shows the values around him. A step and a
 * hop share one order: the marker comes off the old cell, the position changes, the marker goes
 * onto the new cell, then fuel and encounter follow. The screen and the city's cell values change
 * together, so a position must not be changed without this pair of calls.
 */
#include "player_moves.h"

#include "chase_state.h"
#include "city_map.h"
#include "encounters.h"
#include "screen_places.h"

namespace chase {

namespace {
constexpr uint8_t kPlayerColor = 15;
constexpr int kTunnelScreenRow = kTunnelStreet + kScreenRowOffset;
constexpr uint16_t kTunnelPauseMs = 95;

// Works from the current position, so it has to run before playerX or playerY changes; otherwise
// the old cell keeps its marker.
void TakePlayerOff() {
  LowerCell(state.playerX, state.playerY, cell::PlayerMarker);
  BlankCell(state.playerX, state.playerY);
}

// Every step and hop: the offer of a shop lasts only while the player stays
// in its entrance.
void AfterMove() {
  // Cleared before Encounter, so that an offer made during the encounter stands.
  state.shopOffer = NoOffer;
  BurnFuel();
  loop.moved = true;
  Encounter();
}

void FlashInOpening(int column) {
  kit::MoveCursor(column, kTunnelScreenRow);
  kit::WriteColored(kPlayerColor, "t");
  kit::PauseMs(kTunnelPauseMs);
  kit::MoveCursor(column, kTunnelScreenRow);
  kit::WriteChar(' ');
}

void ShowNeighbour(int x, int y) {
  if (InsideCity(x, y)) {
    // The five places and the space below make six columns per value, the same as the dash text.
    kit::WriteNumber(CellAt(x, y), 5);
  } else {
    kit::WriteText("    -");
  }
  kit::WriteChar(' ');
}
}  // namespace

void PutPlayerOn() {
  DrawAtCell(state.playerX, state.playerY, kPlayerColor, 't');
  RaiseCell(state.playerX, state.playerY, cell::PlayerMarker);
  KeepPlayerInView();
}

// Nothing here checks the target, so the caller must already know that the cell may be entered.
void MovePlayer(int dx, int dy) {
  TakePlayerOff();
  state.playerX = static_cast<uint16_t>(state.playerX + dx);
  state.playerY = static_cast<uint16_t>(state.playerY + dy);
  PutPlayerOn();
  AfterMove();
}

bool CanHopTo(TunnelEnd end) {
  // Hopping right starts at column 1 and lands on the last column; the landing cell's value must
  // also be below PlayerLimit.
  const int from = end == TunnelEnd::Right ? 1 : kCityColumns;
  const int to = end == TunnelEnd::Right ? kCityColumns : 1;
  return state.playerX == from && state.playerY == kTunnelStreet &&
         CellAt(to, kTunnelStreet) < cell::PlayerLimit;
}

void TunnelHop(TunnelEnd end) {
  const int leftOpening = kScreenColumnOffset;
  const int rightOpening = kScreenColumnOffset + kCityColumns + 1;
  TakePlayerOff();
  if (end == TunnelEnd::Right) {
    state.playerX = kCityColumns;
    // The opening being left flashes first, then the one being entered.
    FlashInOpening(leftOpening);
    FlashInOpening(rightOpening);
  } else {
    state.playerX = 1;
    FlashInOpening(rightOpening);
    FlashInOpening(leftOpening);
  }
  PutPlayerOn();
  AfterMove();
}

void ShowNeighbourCodes() {
  const int x = state.playerX;
  const int y = state.playerY;
  kit::MoveCursor(place::NeighbourCodes.column, place::NeighbourCodes.row);
  ShowNeighbour(x, y - 1);
  ShowNeighbour(x + 1, y);
  ShowNeighbour(x, y + 1);
  ShowNeighbour(x - 1, y);
}

}  // namespace chase
