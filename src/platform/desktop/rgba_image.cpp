#include "platform/desktop/rgba_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <stb_image_write.h>

#include "platform/desktop/desktop_error.h"

namespace sl {
namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Writes the bytes whole or not at all: into a file of its own beside the
// target, flushed to the disk, then renamed over it. A full disk or a size
// limit met halfway leaves the target as it was and nothing beside it.
void WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Through a link to the file it names, so the link stays.
  fs::path target = fs::weakly_canonical(path, ec);
  if (ec) target = path;
  const fs::file_status status = fs::status(target, ec);
  // Renamed over, a device (/dev/full) or a pipe would be replaced by a file.
  if (fs::exists(status) && !fs::is_regular_file(status))
    throw DesktopError(path + ": not a regular file");
  static std::atomic<unsigned> serial{0};
  const fs::path part =
      target.parent_path() / ("." + target.filename().string() + ".part-" +
                              std::to_string(::getpid()) + "-" + std::to_string(serial++));
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw DesktopError(path + ": " + Reason(errno));
  int error = 0;
  std::size_t written = 0;
  while (written < bytes.size() && error == 0) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0)
      written += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      error = errno;
    else if (n == 0)
      error = EIO;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(part.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(part.c_str());
    throw DesktopError(path + ": " + Reason(error));
  }
}

}  // namespace

void RgbaImage::WritePng(const std::string& path) const {
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, pixels.data(), width * 4))
    throw DesktopError(path + ": the picture could not be encoded");
  WriteWhole(path, png);
}

}  // namespace sl
