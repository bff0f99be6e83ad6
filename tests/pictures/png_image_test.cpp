// The icon tool's PNG files read back with zlib, as any viewer reads them:
// every chunk's checksum holds, the header gives the size and 8-bit RGB,
// and the image data inflates to exactly the rows written, for images that
// use each of the encoder's ways of saying a byte (literals, runs of the
// pixel before, copies of the row above) and at the largest icon size.
#include "png_image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  }
  return value;
}

struct Decoded {
  uint32_t width = 0, height = 0;
  std::string header;  // bit depth, color type, compression, filter, interlace
  std::string rows;    // the inflated image data
};

Decoded Decode(const std::string& png) {
  Decoded decoded;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  std::string compressed;
  std::vector<std::string> types;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const uint32_t length = BigEndian(png, at);
    const std::string typeAndData = png.substr(at + 4, 4 + length);
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
              static_cast<uInt>(typeAndData.size())));
    EXPECT_EQ(crc, BigEndian(png, at + 8 + length)) << typeAndData.substr(0, 4);
    const std::string type = typeAndData.substr(0, 4);
    types.push_back(type);
    if (type == "IHDR") {
      decoded.width = BigEndian(typeAndData, 4);
      decoded.height = BigEndian(typeAndData, 8);
      decoded.header = typeAndData.substr(12);
    } else if (type == "IDAT") {
      compressed += typeAndData.substr(4);
    }
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  decoded.rows.resize(1 << 20);
  uLongf size = decoded.rows.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(decoded.rows.data()), &size,
                       reinterpret_cast<const Bytef*>(compressed.data()),
                       static_cast<uLong>(compressed.size())),
            Z_OK);
  decoded.rows.resize(size);
  return decoded;
}

struct Case {
  const char* name;
  int width, height;
  uint8_t (*value)(int x, int y, int channel);
};

const Case kCases[] = {
    {"one pixel", 1, 1, [](int, int, int c) { return uint8_t(40 * c + 7); }},
    {"flat color", 48, 48, [](int, int, int) { return uint8_t(0x55); }},
    {"every byte different", 37, 5,
     [](int x, int y, int c) { return uint8_t(x * 7 + y * 31 + c * 101); }},
    {"repeated rows", 64, 9,
     [](int x, int, int c) { return uint8_t((x / 3) * 11 + c); }},
    {"noise at the largest size", 256, 256,
     [](int x, int y, int c) {
       uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^
                    uint32_t(c) * 83492791u;
       h ^= h >> 13;
       h *= 0x5bd1e995u;
       // Runs of equal pixels now and then, as an icon has.
       return uint8_t((h >> 24) < 128 ? (x / 8 + y / 8) * 3 : h >> 16);
     }},
};

TEST(PngImage, ReadsBackAsWrittenWithZlib) {
  for (const Case& testCase : kCases) {
    SCOPED_TRACE(testCase.name);
    std::vector<uint8_t> rgb;
    std::string expectedRows;
    for (int y = 0; y < testCase.height; ++y) {
      expectedRows += '\0';
      for (int x = 0; x < testCase.width; ++x) {
        for (int c = 0; c < 3; ++c) {
          rgb.push_back(testCase.value(x, y, c));
          expectedRows += static_cast<char>(rgb.back());
        }
      }
    }
    const Decoded decoded =
        Decode(pictures::PngImage(testCase.width, testCase.height, rgb));
    EXPECT_EQ(decoded.width, static_cast<uint32_t>(testCase.width));
    EXPECT_EQ(decoded.height, static_cast<uint32_t>(testCase.height));
    EXPECT_EQ(decoded.header, std::string("\x08\x02\x00\x00\x00", 5));
    EXPECT_TRUE(decoded.rows == expectedRows);
  }
}

}  // namespace
