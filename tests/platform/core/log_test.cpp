// The debug log: the switch silences the output and lines(), while the
// record keeps every line written, numbered, for readers that come later;
// without a sink nothing is shown anywhere; and the file it is kept in beside
// the profile, within its cap.

#include "platform/core/log.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sl {
namespace {

using Lines = std::vector<std::string>;

TEST(LogRecordTest, TheRecordKeepsLinesWrittenWhileSwitchedOff) {
  Log log;
  Lines shown;
  log.SetSink([&](std::string_view line) { shown.emplace_back(line); });
  log.Write("one");
  log.SetEnabled(false);
  log.Write("two");
  log.SetEnabled(true);
  log.Write("three");
  // "two" was written while the log was off, so it reaches neither the sink nor lines(), and
  // switching on again does not bring it back.
  EXPECT_EQ(shown, (Lines{"one", "three"}));
  EXPECT_EQ(log.lines(), (Lines{"one", "three"}));
  // Counts every line written, shown or not, so it can differ from lines().size().
  EXPECT_EQ(log.written(), 3u);
  EXPECT_EQ(log.WrittenSince(0), (Lines{"one", "two", "three"}));
  // The argument is the number of lines a reader has already seen: 1 skips "one". A reader that
  // remembers written() can later ask for just what is new.
  EXPECT_EQ(log.WrittenSince(1), (Lines{"two", "three"}));
  EXPECT_EQ(log.WrittenSince(3), Lines{});
  EXPECT_EQ(log.WrittenSince(7), Lines{}) << "a count past the end reads nothing";
  log.ClearLines();
  EXPECT_EQ(log.WrittenSince(2), (Lines{"three"})) << "clearing lines() keeps the record";
}

TEST(LogRecordTest, TheRecordKeepsTheLatestLinesOnly) {
  Log log;
  log.SetSink([](std::string_view) {});
  // Writes "0", "1" and so on, five more than the record holds, so "0" to "4" drop out and "5"
  // becomes the oldest.
  for (std::size_t i = 0; i < Log::kRecordKept + 5; ++i) log.Write(std::to_string(i));
  EXPECT_EQ(log.written(), Log::kRecordKept + 5);
  const Lines all = log.WrittenSince(0);
  ASSERT_EQ(all.size(), Log::kRecordKept);
  EXPECT_EQ(all.front(), "5");
  EXPECT_EQ(all.back(), std::to_string(Log::kRecordKept + 4));
  // Numbering goes on from the first line ever written, not from the oldest one kept. Asking from
  // 3 therefore starts at "5" and gives the whole record.
  EXPECT_EQ(log.WrittenSince(3).size(), Log::kRecordKept) << "lines 3 and 4 fell out";
  EXPECT_EQ(log.WrittenSince(Log::kRecordKept + 3),
            (Lines{std::to_string(Log::kRecordKept + 3), std::to_string(Log::kRecordKept + 4)}));
}

TEST(LogRecordTest, WithoutASinkNothingReachesStandardError) {
  Log log;
  ::testing::internal::CaptureStderr();
  log.Write("awake()...");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The line is still kept for lines(); only the output is missing.
  EXPECT_EQ(log.lines(), Lines{"awake()..."});
}

// The lines of a file.
Lines FileLines(const std::filesystem::path& path) {
  // A file that cannot be opened yields an empty list, so callers check the size before they
  // index.
  std::ifstream in(path);
  Lines out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(LogFileTest, AppendsEachRunAfterItsStartLine) {
  const test::TempDir dir;
  const auto path = dir / "strikeline.log";
  {
    LogFile file(path);
    EXPECT_TRUE(file.Write("awake()..."));
    EXPECT_TRUE(file.Write("赋值自身instance"));
    // Each line is in the file as soon as it is written.
    const Lines now = FileLines(path);
    // The start line plus the two written, read while the LogFile is still open.
    ASSERT_EQ(now.size(), 3u);
    // The middle of the start line changes with each run, so only its two ends are compared.
    EXPECT_TRUE(now[0].starts_with("-- strikeline started ")) << now[0];
    EXPECT_TRUE(now[0].ends_with(" UTC")) << now[0];
    EXPECT_EQ(now[2], "赋值自身instance");
  }
  {
    LogFile again(path);
    EXPECT_TRUE(again.Write("isAK47  :0"));
  }
  const Lines all = FileLines(path);
  // Three lines from the first run, then the second run's start line and its one line.
  ASSERT_EQ(all.size(), 5u) << "a second run appends";
  EXPECT_TRUE(all[3].starts_with("-- strikeline started "));
  EXPECT_EQ(all[4], "isAK47  :0");
}

TEST(LogFileTest, StaysWithinItsCapKeepingTheFullFileBeside) {
  const test::TempDir dir;
  const auto path = dir / "strikeline.log";
  const auto old = dir / "strikeline.log.1";
  // The fifty lines take 390 bytes with their newlines, so a cap of 100 forces several moves.
  constexpr std::uintmax_t kCap = 100;
  {
    LogFile file(path, kCap);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(file.Write("line " + std::to_string(i)));
  }
  EXPECT_LE(std::filesystem::file_size(path), kCap);
  EXPECT_LE(std::filesystem::file_size(old), kCap);
  const Lines latest = FileLines(path);
  ASSERT_FALSE(latest.empty());
  EXPECT_EQ(latest.back(), "line 49");
  const Lines before = FileLines(old);
  ASSERT_FALSE(before.empty());
  // Holds only if a file begun by a move has no start line of its own. With 5 lines in the new
  // file, they are 45 to 49, and the moved file must end at 49 - 5 = 44; a gap would mean a line
  // was lost in the move.
  EXPECT_EQ(before.back(), "line " + std::to_string(49 - static_cast<int>(latest.size())))
      << "the moved file ends where the new one begins";
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"strikeline.log", "strikeline.log.1"}))
      << "an older moved file is replaced, never a third kept";

  // A file past its cap when opened is moved aside first.
  test::WriteBytes(path, std::string(150, 'x') + "\n");
  { LogFile file(path, kCap); }
  // The 151 bytes exceed the cap, so opening alone moves them aside, replacing the earlier moved
  // file.
  EXPECT_EQ(FileLines(old), Lines{std::string(150, 'x')});
  // Just the start line, since nothing was written.
  EXPECT_EQ(FileLines(path).size(), 1u);
}

TEST(LogFileTest, AFileThatCannotBeOpenedIsItsPathAndReason) {
  const test::TempDir dir;
  // A folder in the file's place makes opening fail with a known system reason.
  std::filesystem::create_directory(dir / "strikeline.log");
  try {
    LogFile file(dir / "strikeline.log");
    ADD_FAILURE() << "opened a folder";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "strikeline.log").string() + ": Is a directory");
  }
  // The constructor throws rather than creating the missing folder.
  EXPECT_THROW(LogFile(dir / "missing" / "strikeline.log"), std::runtime_error)
      << "its folder is not made";
}

TEST(LogFileTest, GoesBesideTheProfileUnlessTheProfileHasItsName) {
  EXPECT_EQ(LogFile::Beside("/data/strikeline/profile.db"), "/data/strikeline/strikeline.log");
  // A profile path without a folder gives a bare file name, relative like the profile's own.
  EXPECT_EQ(LogFile::Beside("p.db"), "strikeline.log");
  // The log would land on the profile itself, so the result is an empty path.
  EXPECT_EQ(LogFile::Beside("/tmp/strikeline.log"), "");
}

}  // namespace
}  // namespace sl
