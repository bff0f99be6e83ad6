// Draws the pictures of the games for the README from scripted scenes on
// the virtual console, or checks that the committed pictures still match.
//   screen_pictures write DIR
//   screen_pictures check DIR REFRESH-COMMAND
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "scenarios.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Write(const fs::path& dir) {
  fs::create_directories(dir);
  for (const pictures::Scenario& scenario : pictures::Scenarios()) {
    const fs::path path = dir / scenario.fileName;
    std::ofstream out(path, std::ios::binary);
    out << pictures::Picture(scenario);
    if (!out.flush()) {
      std::cerr << "screen_pictures: cannot write " << path << "\n";
      return 1;
    }
    std::cout << "wrote " << path.string() << "\n";
  }
  return 0;
}

// Every picture as the games draw it now, and no picture of a scene that
// no longer exists.
int Check(const fs::path& dir, const std::string& refreshCommand) {
  int stale = 0;
  std::set<std::string> known;
  for (const pictures::Scenario& scenario : pictures::Scenarios()) {
    known.insert(std::string(scenario.fileName));
    const fs::path path = dir / scenario.fileName;
    if (!fs::exists(path)) {
      std::cerr << path.string() << " is missing\n";
      ++stale;
    } else if (ReadFile(path) != pictures::Picture(scenario)) {
      std::cerr << path.string() << " no longer shows what the game draws\n";
      ++stale;
    }
  }
  if (fs::is_directory(dir)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".svg" &&
          !known.contains(entry.path().filename().string())) {
        std::cerr << entry.path().string()
                  << " shows a scene no longer drawn\n";
        ++stale;
      }
    }
  }
  if (stale > 0) {
    std::cerr << "refresh the pictures with: " << refreshCommand << "\n";
    return 1;
  }
  std::cout << known.size() << " pictures match what the games draw\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 3) return Write(argv[2]);
  if (command == "check" && argc == 4) return Check(argv[2], argv[3]);
  std::cerr << "usage: screen_pictures write DIR\n"
               "       screen_pictures check DIR REFRESH-COMMAND\n";
  return 2;
}
