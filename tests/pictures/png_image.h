// A PNG file of an RGB image, written without a library: the same pixels
// give the same bytes on every machine, so a committed image can be
// checked against a fresh one byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// rgb holds width * height pixels, row by row, three bytes each.
std::string PngImage(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace pictures
