// The screenshot step headless: there is no frame to write, and the step
// says so rather than write an empty picture (tests/desktop runs it in a
// window).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/exit_code.h"
#include "app/support/range_run.h"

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

}  // namespace
}  // namespace sl::app::test
