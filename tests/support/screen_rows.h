// What a screen shows, as rows of text (a terminal's capture, or picture
// strings of the virtual console): the checks the tests make of them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kit_test {

// Some row holds the text somewhere.
inline bool AnyRowHas(const std::vector<std::string>& rows,
                      std::string_view text) {
  return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
    return row.find(text) != std::string::npos;
  });
}

// Some row is exactly the text.
inline bool AnyRowIs(const std::vector<std::string>& rows,
                     std::string_view text) {
  return std::find(rows.begin(), rows.end(), text) != rows.end();
}

}  // namespace kit_test
