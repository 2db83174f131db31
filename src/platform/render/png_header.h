#pragma once
// The size of a PNG file from its header alone (the signature and the IHDR
// chunk, the first 24 bytes), so that a headless run knows a picture's size
// without decoding a pixel; and the rule a texture's picture keeps.

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

namespace sl {

// Width and height in pixels. Throws std::runtime_error with the reason alone
// (the caller names the file) when the file is missing, unreadable or not a PNG.
glm::ivec2 ReadPngSize(const std::filesystem::path& file);

// The largest side a texture's picture may have, in pixels: a picture is
// uploaded with its mipmaps whole, and this keeps each under 4 MB.
inline constexpr int kMaxTextureSide = 1024;

// Why a picture of `size` cannot be a texture (each side a power of two, at
// most kMaxTextureSide, so it repeats and mipmaps evenly); empty when it can.
std::string TextureSizeFault(glm::ivec2 size);

// ReadPngSize, then TextureSizeFault: throws std::runtime_error with the reason.
glm::ivec2 ReadTexturePngSize(const std::filesystem::path& file);

}  // namespace sl
