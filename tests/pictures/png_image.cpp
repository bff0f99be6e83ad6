/*
 * Encodes 8-bit RGB pixels as a complete PNG in memory, including its own deflate compression.
 * PngImage puts a filter byte before each row, Deflate turns the rows into literals and matches,
 * and BitWriter packs those into bytes. An Adler-32 checksum closes the zlib stream, and
 * AppendChunk frames each part with its length and CRC. The result depends only on the arguments,
 * so equal pixels give equal bytes and files can be compared directly.
 */
#include "png_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {
namespace {

uint32_t Crc32(std::string_view bytes) {
  // Built once, on the first call: each entry is the effect of eight single-bit steps, so the loop
  // below can take a whole byte at a time.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int bit = 0; bit < 8; ++bit) {
        c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      entries[n] = c;
    }
    return entries;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

// The length counts only the data, whereas the CRC covers type and data, which is why the two are
// joined first.
void AppendChunk(std::string& out, std::string_view type,
                 std::string_view data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string body(type);
  body += data;
  out += body;
  AppendBigEndian(out, Crc32(body));
}

// Writes bits least significant first, as deflate packs them.
class BitWriter {
 public:
  // filled_ is the next free bit of current_. A count of 0 writes nothing, which Match relies on
  // for codes without extra bits.
  void Bits(uint32_t value, int count) {
    for (int bit = 0; bit < count; ++bit) {
      current_ |= static_cast<uint8_t>(((value >> bit) & 1) << filled_);
      if (++filled_ == 8) Flush();
    }
  }
  // A Huffman code goes most significant bit first.
  void Code(uint32_t code, int length) {
    for (int bit = length - 1; bit >= 0; --bit) Bits((code >> bit) & 1, 1);
  }
  // Pads the last byte with zero bits, so it belongs after the final symbol; anything written
  // later would start at a new byte.
  std::string Finish() {
    if (filled_ > 0) Flush();
    return bytes_;
  }

 private:
  void Flush() {
    bytes_ += static_cast<char>(current_);
    current_ = 0;
    filled_ = 0;
  }
  std::string bytes_;
  uint8_t current_ = 0;
  int filled_ = 0;
};

// Deflate's fixed Huffman code for a literal, a length code or the end.
void Symbol(BitWriter& out, int symbol) {
  const auto value = static_cast<uint32_t>(symbol);
  // The ranges differ in code length, so the decoder can tell them apart only if both start value
  // and length are right. Literal 65 becomes 0x30 + 65 = 0x71 in 8 bits, literal 200 becomes 0x1C8
  // in 9, and 256 is seven zeros.
  if (symbol < 144) {
    out.Code(0x30 + value, 8);
  } else if (symbol < 256) {
    out.Code(0x190 + value - 144, 9);
  } else if (symbol < 280) {
    out.Code(value - 256, 7);
  } else {
    out.Code(0xC0 + value - 280, 8);
  }
}

// Entry i is the shortest length of symbol 257 + i; the table after it tells how many extra bits
// select a length within that range.
constexpr std::array<int, 29> kLengthBase = {
    3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                              1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                              4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {
    0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length from 3 to 258 and a distance from 1 to 32768, or the searches find no valid code.
// Length 100 picks base 99, symbol 279, with 1 in four extra bits; distance 97 picks code 13 with
// 0 in five.
void Match(BitWriter& out, int length, int distance) {
  std::size_t code = kLengthBase.size() - 1;
  while (kLengthBase[code] > length) --code;
  Symbol(out, 257 + static_cast<int>(code));
  out.Bits(static_cast<uint32_t>(length - kLengthBase[code]),
           kLengthExtra[code]);
  code = kDistanceBase.size() - 1;
  while (kDistanceBase[code] > distance) --code;
  out.Code(static_cast<uint32_t>(code), 5);
  out.Bits(static_cast<uint32_t>(distance - kDistanceBase[code]),
           kDistanceExtra[code]);
}

// One fixed-Huffman deflate block whose matches repeat the pixel before or
// the row above, which is what flat colors and repeated rows need.
std::string Deflate(std::string_view data, int pixelBytes, int rowBytes) {
  BitWriter out;
  out.Bits(1, 1);  // the last block
  out.Bits(1, 2);  // fixed Huffman codes
  std::size_t at = 0;
  while (at < data.size()) {
    int bestLength = 0;
    int bestDistance = 0;
    for (const int distance : {pixelBytes, rowBytes}) {
      // A match may not reach back before the start of the data.
      if (at < static_cast<std::size_t>(distance)) continue;
      int length = 0;
      // The source may overlap the bytes being matched: after one literal pixel, a distance of 3
      // can repeat it along a flat row. 258 is the longest match deflate can express.
      while (length < 258 &&
             at + static_cast<std::size_t>(length) < data.size() &&
             data[at + static_cast<std::size_t>(length)] ==
                 data[at + static_cast<std::size_t>(length) -
                      static_cast<std::size_t>(distance)]) {
        ++length;
      }
      // On a tie the pixel distance stays, as it is tried first.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    // Deflate has no code for matches shorter than 3, so those bytes go out as literals.
    if (bestLength >= 3) {
      Match(out, bestLength, bestDistance);
      at += static_cast<std::size_t>(bestLength);
    } else {
      Symbol(out, static_cast<uint8_t>(data[at]));
      ++at;
    }
  }
  Symbol(out, 256);
  return out.Finish();
}

uint32_t Adler32(std::string_view data) {
  uint32_t a = 1, b = 0;
  for (const char byte : data) {
    // The cast matters where char is signed: a byte of 0xFF must add 255, not -1.
    a = (a + static_cast<uint8_t>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

}  // namespace

// rgb holds the rows from top to bottom, three bytes a pixel, and must contain width * height * 3
// bytes, since its size is not checked. A width of up to 10922 keeps the row distance within
// deflate's 32768.
std::string PngImage(int width, int height, const std::vector<uint8_t>& rgb) {
  const auto rowPixels = static_cast<std::size_t>(width) * 3;
  std::string rows;
  for (int row = 0; row < height; ++row) {
    rows += '\0';  // no filter
    const auto* first = rgb.data() + static_cast<std::size_t>(row) * rowPixels;
    rows.append(reinterpret_cast<const char*>(first), rowPixels);
  }
  std::string zlib = "\x78\x01";  // deflate, 32 KiB window, fastest
  // The added 1 counts the filter byte, so the distance lands on the same pixel one row up: 97 for
  // a width of 32.
  zlib += Deflate(rows, 3, static_cast<int>(rowPixels) + 1);
  // The checksum is over the uncompressed rows, filter bytes included.
  AppendBigEndian(zlib, Adler32(rows));

  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string out = "\x89PNG\r\n\x1a\n";
  AppendChunk(out, "IHDR", header);
  AppendChunk(out, "IDAT", zlib);
  AppendChunk(out, "IEND", "");
  return out;
}

}  // namespace pictures
