// The steps that read what happened since their previous check (log lines
// and sounds) and the state hash, on the Range scene. A log line counts
// whether the log was switched on or not; one-shots and plays both count as
// sounds, and a failure says where each was heard and how loud; a sound
// check counts every sound since the last, even those the bounded record no
// longer keeps.

#include <string>

#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "app/support/range_run.h"
#include "platform/audio/audio_system.h"
#include "platform/core/state_hash.h"

namespace sl::app::test {
namespace {

// Each case is a script, its exit code and its whole error text. A log check uses up the lines
// before it, whether or not they matched: after "Say a", a passing "expect no-log b" leaves
// nothing for "expect log a". A failure lists at most the last five other lines, so with l1 to l6
// logged, l1 becomes "...".
TEST(RecordSteps, LogLinesSinceTheLastLogCheck) {
  RunCases({
      {"call Probe RangeProbe.Say hello\nexpect log hello\nexpect no-log hello", kExitPassed, ""},
      {"call Probe RangeProbe.Silence\ncall Probe RangeProbe.Say \"after the switch\"\n"
       "expect log \"after the switch\"",
       kExitPassed, ""},
      {"call Probe RangeProbe.Say one\nexpect log one\nexpect log one", kExitFailed,
       "t.script:3: expected log line \"one\" since the last log check, got none"},
      {"call Probe RangeProbe.Say a\ncall Probe RangeProbe.Say b\nexpect log c", kExitFailed,
       "t.script:3: expected log line \"c\" since the last log check, got 2 other lines: \"a\", "
       "\"b\""},
      {"call Probe RangeProbe.Say l1\ncall Probe RangeProbe.Say l2\ncall Probe RangeProbe.Say l3\n"
       "call Probe RangeProbe.Say l4\ncall Probe RangeProbe.Say l5\ncall Probe RangeProbe.Say l6\n"
       "expect log x",
       kExitFailed,
       "t.script:7: expected log line \"x\" since the last log check, got 6 other lines: ..., "
       "\"l2\", \"l3\", \"l4\", \"l5\", \"l6\""},
      {"call Probe RangeProbe.Say hello\ncall Probe RangeProbe.Say hello\nexpect no-log hello",
       kExitFailed,
       "t.script:3: expected no log line \"hello\" since the last log check, got it 2 times"},
      {"call Probe RangeProbe.Say a\nexpect no-log b\nexpect log a", kExitFailed,
       "t.script:3: expected log line \"a\" since the last log check, got none"},
  });
}

// A number after the clip asks for exactly that many sounds. Two rings satisfy "chime 2" and are
// used up by it, so "chime 0" passes next. Muted sounds count and are marked as such in the
// failure. A clip name missing from the content is an error even for no-sound or a count of 0;
// otherwise a misspelt name would pass as silence.
TEST(RecordSteps, SoundsSinceTheLastSoundCheck) {
  RunCases({
      {"expect no-sound beep\ncall Probe AudioSource.Play\nexpect sound beep\nexpect no-sound beep",
       kExitPassed, ""},
      {"call Probe RangeProbe.Ring 0.4\ncall Probe RangeProbe.Ring 0.6\nexpect sound chime 2\n"
       "expect sound chime 0",
       kExitPassed, ""},
      {"call Probe RangeProbe.Ring 0.4\nexpect sound chime 2", kExitFailed,
       "t.script:2: expected sound \"chime\" 2 times since the last sound check, got 1: one-shot "
       "on \"Probe\" at volume 0.4 (muted)"},
      {"call Probe AudioSource.Play\nexpect sound chime", kExitFailed,
       "t.script:2: expected sound \"chime\" since the last sound check, got none (heard: beep)"},
      {"expect sound chime", kExitFailed,
       "t.script:1: expected sound \"chime\" since the last sound check, got none"},
      {"set Probe AudioSource.mute false\nset Probe AudioSource.volume 0.25\n"
       "call Probe AudioSource.Play\nexpect no-sound beep",
       kExitFailed,
       "t.script:4: expected no sound \"beep\" since the last sound check, got 1: play on "
       "\"Probe\" at volume 0.25"},
      {"expect sound bep", kExitFailed, "t.script:1: no audio clip \"bep\" in the content"},
      {"expect sound bep 0", kExitFailed, "t.script:1: no audio clip \"bep\" in the content"},
      {"expect no-sound bep", kExitFailed, "t.script:1: no audio clip \"bep\" in the content"},
  });
}

// The audio record keeps only its latest calls (a long run plays without
// end), yet a sound check's count stays exact over any stretch of the run:
// the smallest run past the bound is one beep and then kKept chimes, after
// which the beep is no longer kept but still heard since the last check.
TEST(RecordSteps, SoundChecksCountWhatTheRecordNoLongerKeeps) {
  constexpr std::size_t kKept = RecordingAudioBackend::kKept;
  std::string chimes;
  for (std::size_t i = 0; i < kKept; ++i) chimes += "call Probe RangeProbe.Ring 0.4\n";
  const std::string last = "t.script:" + std::to_string(kKept + 2) + ": ";
  const std::string latest_five =
      "..., one-shot on \"Probe\" at volume 0.4 (muted), one-shot on \"Probe\" at volume 0.4 "
      "(muted), one-shot on \"Probe\" at volume 0.4 (muted), one-shot on \"Probe\" at volume 0.4 "
      "(muted), one-shot on \"Probe\" at volume 0.4 (muted)";
  const struct {
    std::string script;
    int exit;
    std::string err;
  } cases[] = {
      {"call Probe AudioSource.Play\n" + chimes + "expect no-sound beep", kExitFailed,
       last + "expected no sound \"beep\" since the last sound check, got 1 (before the latest " +
           std::to_string(kKept) + " calls the record keeps)"},
      {"call Probe AudioSource.Play\n" + chimes + "expect sound chime " + std::to_string(kKept) +
           "\nexpect no-sound chime\nexpect no-sound beep",
       kExitPassed, ""},
      {"call Probe AudioSource.Play\n" + chimes + "expect sound beep 1\nexpect no-sound chime",
       kExitPassed, ""},
      {"call Probe AudioSource.Play\n" + chimes + "expect sound chime 3", kExitFailed,
       last + "expected sound \"chime\" 3 times since the last sound check, got " +
           std::to_string(kKept) + ": " + latest_five},
  };
  for (const auto& c : cases) {
    RangeRun run;
    EXPECT_EQ(run.Run(c.script), c.exit) << run.err.str();
    EXPECT_EQ(run.err.str(), c.err.empty() ? "" : c.err + "\n");
    const RecordingAudioBackend& record = *AudioSystem::Of(run.engine).recording();
    EXPECT_EQ(record.received(), kKept + 1);
    EXPECT_EQ(record.kept(), kKept) << "the record holds its bound, no more";
  }
}

TEST(RecordSteps, TheStateHashIsTheProgramsAndMovesWithTheState) {
  RangeRun first;
  // A step of 0 frames adds none of its own, so this is the hash of the state just after start-up.
  ASSERT_EQ(first.Run("frames 0"), kExitPassed) << first.err.str();
  const std::string hash = StateHash::ToText(StateHash::Of(first.engine));
  // The hash step must accept its digits in either case, so the same hash is also given in
  // capitals.
  std::string upper = hash;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  RangeRun same;
  EXPECT_EQ(same.Run("expect hash " + hash + "\nexpect hash " + upper + "\nframes 3\nexpect hash " +
                     hash),
            kExitPassed)
      << same.err.str() << "the same build, in another engine, after frames that change nothing";

  // A third engine, so the changed count is the only thing that sets it apart from the first.
  RangeRun changed;
  EXPECT_EQ(changed.Run("set Crate Counter.count 1\nexpect hash " + hash), kExitFailed);
  // Read after the run has stopped at its failed check. No step follows that check, so this is the
  // state it saw, and the text must equal the "got" part of the error.
  const std::string now = StateHash::ToText(StateHash::Of(changed.engine));
  EXPECT_NE(now, hash);
  EXPECT_EQ(changed.err.str(), "t.script:2: expected state hash " + hash + ", got " + now + "\n");
}

}  // namespace
}  // namespace sl::app::test
