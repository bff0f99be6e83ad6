// Bytes as a failure message can show them: ESC as "ESC", printable ASCII
// as itself, everything else (the blank included) as <hex>.
#pragma once

#include <string>
#include <string_view>

namespace kit_test {

std::string PrintableBytes(std::string_view bytes);

}  // namespace kit_test
