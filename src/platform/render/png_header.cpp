/*
 * Takes a PNG's width and height from its first 24 bytes and holds them to the texture rule.
 * ReadPngSize throws on a bad file, while TextureSizeFault only returns a text. ReadTexturePngSize
 * runs both in that order and turns a non-empty text into an exception.
 */
#include "platform/render/png_header.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace sl {

namespace {

// Bytes 0, 0, 1, 0 give 256. Each byte is widened first, since one of 0x80 or more shifted by 24
// would not fit an int.
std::uint32_t BigEndian(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

glm::ivec2 ReadPngSize(const std::filesystem::path& file) {
  // With ec a failed lookup returns false instead of throwing its own error, so it ends in the
  // plain reason below.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw std::runtime_error("there is no such file");
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // A short read sets the fail and end-of-file bits together, so eof() tells a cut file from a
  // read error.
  if (!in)
    throw std::runtime_error(in.eof() ? "not a PNG file (it ends within the header)"
                                      : "the file cannot be read");
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < kSignature.size(); ++i)
    if (head[i] != kSignature[i]) throw std::runtime_error("not a PNG file");
  // The first chunk is IHDR, 13 bytes long, the width and height first.
  if (BigEndian(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' ||
      head[15] != 'R')
    throw std::runtime_error("not a PNG file (its first chunk is not the header)");
  const std::uint32_t w = BigEndian(&head[16]), h = BigEndian(&head[20]);
  // PNG's own limit on each side.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
    throw std::runtime_error("not a PNG file (its header says " + std::to_string(w) + " x " +
                             std::to_string(h) + " pixels)");
  // Both sides are at most 0x7FFFFFFF here, so neither turns negative as an int.
  return {static_cast<int>(w), static_cast<int>(h)};
}

std::string TextureSizeFault(glm::ivec2 size) {
  auto even = [](int side) {
    // A power of two has a single bit set: 64 & 63 is 0, but 96 & 95 is 64. Zero would pass that
    // test, hence side >= 1.
    return side >= 1 && side <= kMaxTextureSide && (side & (side - 1)) == 0;
  };
  if (even(size.x) && even(size.y)) return {};
  return "the picture is " + std::to_string(size.x) + " x " + std::to_string(size.y) +
         " pixels; a texture's sides are powers of two, at most " + std::to_string(kMaxTextureSide);
}

glm::ivec2 ReadTexturePngSize(const std::filesystem::path& file) {
  const glm::ivec2 size = ReadPngSize(file);
  if (const std::string fault = TextureSizeFault(size); !fault.empty())
    throw std::runtime_error(fault);
  return size;
}

}  // namespace sl
