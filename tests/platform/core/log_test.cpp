// The debug log: the switch silences the output and lines(), while the
// record keeps every line written, numbered, for readers that come later.

#include "platform/core/log.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sl {
namespace {

using Lines = std::vector<std::string>;

TEST(LogRecordTest, TheRecordKeepsLinesWrittenWhileSwitchedOff) {
  Log log;
  Lines shown;
  // The sink receives only lines written while the log is switched on, so it should match lines()
  // and not the record.
  log.SetSink([&](std::string_view line) { shown.emplace_back(line); });
  log.Write("one");
  log.SetEnabled(false);
  log.Write("two");
  log.SetEnabled(true);
  log.Write("three");
  EXPECT_EQ(shown, (Lines{"one", "three"}));
  EXPECT_EQ(log.lines(), (Lines{"one", "three"}));
  EXPECT_EQ(log.written(), 3u);
  EXPECT_EQ(log.WrittenSince(0), (Lines{"one", "two", "three"}));
  // The argument is a count of lines already read: 1 skips "one" and returns the rest, and 3
  // equals written(), so nothing is left.
  EXPECT_EQ(log.WrittenSince(1), (Lines{"two", "three"}));
  EXPECT_EQ(log.WrittenSince(3), Lines{});
  EXPECT_EQ(log.WrittenSince(7), Lines{}) << "a count past the end reads nothing";
  log.ClearLines();
  EXPECT_EQ(log.WrittenSince(2), (Lines{"three"})) << "clearing lines() keeps the record";
}

TEST(LogRecordTest, TheRecordKeepsTheLatestLinesOnly) {
  Log log;
  log.SetSink([](std::string_view) {});
  // Writes five lines more than the record holds, each being its own number, so "0" to "4" drop
  // out and "5" becomes the oldest.
  for (std::size_t i = 0; i < Log::kRecordKept + 5; ++i) log.Write(std::to_string(i));
  EXPECT_EQ(log.written(), Log::kRecordKept + 5);
  const Lines all = log.WrittenSince(0);
  ASSERT_EQ(all.size(), Log::kRecordKept);
  EXPECT_EQ(all.front(), "5");
  EXPECT_EQ(all.back(), std::to_string(Log::kRecordKept + 4));
  EXPECT_EQ(log.WrittenSince(3).size(), Log::kRecordKept) << "lines 3 and 4 fell out";
  // Counts keep running after old lines are dropped: of kRecordKept + 5 lines written, skipping
  // kRecordKept + 3 leaves the last two.
  EXPECT_EQ(log.WrittenSince(Log::kRecordKept + 3),
            (Lines{std::to_string(Log::kRecordKept + 3), std::to_string(Log::kRecordKept + 4)}));
}

}  // namespace
}  // namespace sl
