// The scripted scenes the pictures show: each runs one whole program on the
// virtual console from a fixed clock reading with a fixed script of keys,
// so the same build always draws the same screen.
#pragma once

#include <string_view>
#include <vector>

#include "icon_picture.h"
#include "svg_picture.h"
#include "virtual_console.h"

namespace pictures {

struct Scenario {
  std::string_view fileName;  // the picture's file, in the pictures folder
  kit::Background background;
  // Sets up the console's script; Picture then runs the program.
  void (*script)(kit::VirtualConsole& console);
  std::string_view program;  // the game's program, as the games file names it
};

const std::vector<Scenario>& Scenarios();

// Runs the scenario from a fresh state and draws the screen it ends on.
std::string Picture(const Scenario& scenario);

// A game's icon: a corner of the screen one of its pictures ends on.
struct Icon {
  std::string_view program;      // the icon's name, the game's program's
  std::string_view pictureFile;  // the scenario it is drawn from
  IconCrop crop;
};

// The sizes of the PNG copies, beside the scalable SVG.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

const std::vector<Icon>& Icons();

IconGrid IconPicture(const Icon& icon);

}  // namespace pictures
