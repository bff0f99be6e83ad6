/*
 * Prints a fixed text one line at a time and then holds it on the screen until enter is pressed.
 */
#include "introduction.h"

#include <string_view>

#include "console_kit.h"

namespace chase {

namespace {
// Each entry is one screen line. Neighbouring literals without a comma between them join into a
// single entry, so a comma added or dropped there changes how the text is broken into lines.
constexpr std::string_view kIntroduction[] = {
    "",
    "welcome to pelmindo.  your mission is to go around the city and collect",
    "the party supplies.  you must get a pair of three different items: the",
    "matches, the bong, and the weed.  money is available so you can buy "
    "coffee",
    "and petrol when you need it.  don't run out or you will be trapped by "
    "kops!",
    "all of your supplies are hidden around the city under a question mark.",
    "",
    "when you collect all the items, go into the zarvo house, represented by "
    "\"T\".",
    "",
    "however, beware!  the kops are chasing you.  you must move quickly.  the",
    "longer you take, the more kops will be chasing after you. (fuck them and",
    "their law!)",
    "",
    "use the arrow keys to move your player, represented by a \"t\".  watch "
    "out",
    "for the kops, represented by a \"k\".  press f1 to start a new game, "
    "press",
    "f5 to toggle the skill level, press f9 to stop the current game, and "
    "press",
    "f10 to exit the game (quit to dos).",
    "",
};
}  // namespace

void ShowIntroduction() {
  for (std::string_view line : kIntroduction) kit::WriteLine(line);
  // RunProgram changes the screen mode right after this returns, so the wait gives the player time
  // to read.
  kit::WaitForEnter();
}

}  // namespace chase
