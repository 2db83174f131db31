// The screenshot step headless: there is no frame to write, and the step
// says so rather than write an empty picture (tests/desktop runs it in a
// window). With a writer, the program's own PNG writer: a file that cannot
// be written whole fails the step in one line and leaves no cut picture.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/exit_code.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "app/support/range_run.h"
#include "platform/desktop/rgba_image.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

TEST(ScreenSteps, AHeadlessScreenshotFailsAndWritesNothing) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "sl_headless.png";
  std::filesystem::remove(file);
  const std::string script = "frames 1\nscreenshot " + file.string();
  RunCases({{script.c_str(), kExitFailed,
             "t.script:2: screenshot needs --window: a headless run draws no frame"}});
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A frame of noise, so that its PNG takes tens of kilobytes.
RgbaImage Noise() {
  RgbaImage image;
  image.width = image.height = 128;
  image.pixels.resize(128 * 128 * 4);
  std::uint32_t x = 12345;
  for (auto& p : image.pixels) {
    x = x * 1664525u + 1013904223u;
    p = static_cast<std::uint8_t>(x >> 24);
  }
  return image;
}

// `screenshot PATH` on the range, the frame written by RgbaImage::WritePng.
int RunScreenshot(const std::string& path, std::string& err) {
  RangeRun run;
  const Script script =
      ScriptParser(run.steps).Parse("t.script", "frames 1\nscreenshot \"" + path + "\"");
  ScriptRunner runner(run.engine, run.steps, 1.0 / 60);
  runner.SetFrameWriter([](const std::string& to) { Noise().WritePng(to); });
  const int exit = runner.Run(script, run.out, run.err);
  err = run.err.str();
  return exit;
}

TEST(ScreenSteps, WritesThePictureWholeAndNothingBeside) {
  sl::test::TempDir dir;
  const std::string file = (dir / "shot.png").string();
  std::string err;
  EXPECT_EQ(RunScreenshot(file, err), kExitPassed) << err;
  const std::string png = sl::test::ReadBytes(file);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_GT(png.size(), 4096u);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"shot.png"});
}

TEST(ScreenSteps, ADeviceIsNoFileToWriteAPictureTo) {
  // Renamed over, /dev/full would be replaced; written into, it takes nothing.
  std::string err;
  EXPECT_EQ(RunScreenshot("/dev/full", err), kExitFailed);
  EXPECT_EQ(err, "t.script:2: cannot write the screenshot \"/dev/full\": not a regular file\n");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(ScreenSteps, APictureCutShortFailsAndLeavesTheOldFileAsItWas) {
  // A disk that fills halfway, as a file size limit below the picture's size
  // makes it (in a child, with the limit's signal ignored so the write fails).
  sl::test::TempDir dir;
  const std::string file = (dir / "shot.png").string();
  sl::test::WriteBytes(file, "the picture before");
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_ends[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string err;
    const int exit = RunScreenshot(file, err);
    const std::string report = std::to_string(exit) + " " + err;
    if (::write(pipe_ends[1], report.data(), report.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  ::close(pipe_ends[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(report, "1 t.script:2: cannot write the screenshot \"" + file + "\": File too large\n");
  EXPECT_EQ(sl::test::ReadBytes(file), "the picture before");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"shot.png"});
}

}  // namespace
}  // namespace sl::app::test
