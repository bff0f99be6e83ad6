// The command line as the programs see it: one tail of text, split into
// words at blanks and control characters, with no quoting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The process arguments joined with blanks, as a command tail.
std::string JoinArguments(int argc, char** argv);
std::vector<std::string> SplitWords(std::string_view tail);

}  // namespace kit
