// Draws the pictures of the games for the README, and the games' icons,
// from scripted scenes on the virtual console, or checks that the committed
// ones still match.
//   screen_pictures write PICTURES_DIR ICONS_DIR
//   screen_pictures check PICTURES_DIR ICONS_DIR REFRESH-COMMAND
// The icons go in ICONS_DIR as the icon theme lays them out: NAME.svg for
// every size and SIZExSIZE/NAME.png for each fixed one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenarios.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file drawn, with its contents.
std::vector<std::pair<fs::path, std::string>> Drawings(
    const fs::path& picturesDir, const fs::path& iconsDir) {
  std::vector<std::pair<fs::path, std::string>> drawings;
  for (const pictures::Scenario& scenario : pictures::Scenarios()) {
    drawings.emplace_back(picturesDir / scenario.fileName,
                          pictures::Picture(scenario));
  }
  for (const pictures::Icon& icon : pictures::Icons()) {
    const pictures::IconGrid grid = pictures::IconPicture(icon);
    const std::string name(icon.program);
    drawings.emplace_back(iconsDir / (name + ".svg"), pictures::SvgIcon(grid));
    for (const int size : pictures::kIconSizes) {
      const std::string folder =
          std::to_string(size) + "x" + std::to_string(size);
      drawings.emplace_back(iconsDir / folder / (name + ".png"),
                            pictures::PngIcon(grid, size));
    }
  }
  return drawings;
}

int Write(const fs::path& picturesDir, const fs::path& iconsDir) {
  for (const auto& [path, contents] : Drawings(picturesDir, iconsDir)) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
    if (!out.flush()) {
      std::cerr << "screen_pictures: cannot write " << path << "\n";
      return 1;
    }
    std::cout << "wrote " << path.string() << "\n";
  }
  return 0;
}

// The files of a folder (and its folders, for the icons) that look drawn.
std::vector<fs::path> DrawnLooking(const fs::path& dir, bool recursive) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  const auto consider = [&files](const fs::directory_entry& entry) {
    const fs::path extension = entry.path().extension();
    if (extension == ".svg" || extension == ".png") {
      files.push_back(entry.path());
    }
  };
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      consider(entry);
    }
  } else {
    for (const auto& entry : fs::directory_iterator(dir)) consider(entry);
  }
  return files;
}

// Every picture and icon as the games draw them now, and none of a scene
// that no longer exists. A PNG among the pictures is not ours to check.
int Check(const fs::path& picturesDir, const fs::path& iconsDir,
          const std::string& refreshCommand) {
  int stale = 0;
  std::set<fs::path> known;
  for (const auto& [path, contents] : Drawings(picturesDir, iconsDir)) {
    known.insert(path);
    if (!fs::exists(path)) {
      std::cerr << path.string() << " is missing\n";
      ++stale;
    } else if (ReadFile(path) != contents) {
      std::cerr << path.string() << " no longer shows what the game draws\n";
      ++stale;
    }
  }
  std::vector<fs::path> found = DrawnLooking(iconsDir, true);
  for (const fs::path& picture : DrawnLooking(picturesDir, false)) {
    if (picture.extension() == ".svg") found.push_back(picture);
  }
  for (const fs::path& path : found) {
    if (!known.contains(path)) {
      std::cerr << path.string() << " shows a scene no longer drawn\n";
      ++stale;
    }
  }
  if (stale > 0) {
    std::cerr << "refresh the pictures with: " << refreshCommand << "\n";
    return 1;
  }
  std::cout << known.size()
            << " pictures and icons match what the games draw\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 4) return Write(argv[2], argv[3]);
  if (command == "check" && argc == 5) return Check(argv[2], argv[3], argv[4]);
  std::cerr << "usage: screen_pictures write PICTURES_DIR ICONS_DIR\n"
               "       screen_pictures check PICTURES_DIR ICONS_DIR "
               "REFRESH-COMMAND\n";
  return 2;
}
