// The steps that read an animator and the local player, on the Range scene:
// animator parameters by their type and the current state, the player's
// activities by name and its inventory by item type.

#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "app/script/script_grammar.h"
#include "app/support/range_run.h"

namespace sl::app::test {
namespace {

TEST(AnimatorSteps, ParametersByTheirTypeAndTheCurrentState) {
  RunCases({
      {"expect animator Puppet Speed 0.5\nexpect animator Puppet Hits 2\n"
       "expect animator Puppet Running false\nexpect animator Puppet Go false\n"
       "expect animator Puppet Speed 1\n",
       kExitFailed,
       "t.script:5: expected animator parameter \"Speed\" on \"Puppet\" to be 1, got 0.5"},
      {"call Puppet Animator.SetTrigger Go\nexpect animator Puppet Go true\n"
       "expect animator-state Puppet Idle\nframes 1\nexpect animator-state Puppet Run\n"
       "expect animator Puppet Go false",
       kExitPassed, ""},
      {"call Puppet Animator.SetFloat Speed 2\nexpect animator Puppet Speed 2", kExitPassed, ""},
      {"expect animator Puppet Hits 3", kExitFailed,
       "t.script:1: expected animator parameter \"Hits\" on \"Puppet\" to be 3, got 2"},
      {"expect animator Puppet Hits 2.5", kExitFailed,
       "t.script:1: parameter \"Hits\" of the animator on \"Puppet\" is an integer, got \"2.5\""},
      {"expect animator Puppet Running 1", kExitFailed,
       "t.script:1: parameter \"Running\" of the animator on \"Puppet\" is a bool, got \"1\""},
      {"expect animator Puppet Go 0", kExitFailed,
       "t.script:1: parameter \"Go\" of the animator on \"Puppet\" is a trigger, got \"0\""},
      {"expect animator Puppet Speed true", kExitFailed,
       "t.script:1: parameter \"Speed\" of the animator on \"Puppet\" is a real, got \"true\""},
      {"expect animator Puppet Sped 1", kExitFailed,
       "t.script:1: the animator controller \"Walker\" on \"Puppet\" has no parameter \"Sped\""},
      {"expect animator-state Puppet Run", kExitFailed,
       "t.script:1: expected animator state \"Run\" on \"Puppet\", got \"Idle\""},
      {"expect animator-state Puppet Walk", kExitFailed,
       "t.script:1: the animator controller \"Walker\" on \"Puppet\" has no state \"Walk\""},
      {"expect animator-state Origin Idle", kExitFailed, "t.script:1: no Animator on \"Origin\""},
      {"set Puppet Animator.controller none\nexpect animator-state Puppet Idle", kExitFailed,
       "t.script:2: the Animator on \"Puppet\" has no controller"},
  });
}

TEST(PlayerSteps, ActivitiesByName) {
  // Setting the input does not start the activity by itself; a frame has to run before the step
  // can see it. With the player hidden even "no" fails, so a missing player cannot pass for an
  // idle one.
  RunCases({
      {"expect activity Crouch no\nset Player PlayerInput.isCrouch true\nframes 1\n"
       "expect activity Crouch yes",
       kExitPassed, ""},
      {"expect activity Jump yes", kExitFailed, "t.script:1: expected activity Jump yes, got no"},
      {"set Player PlayerInput.isJump true\nframes 1\nexpect activity Jump no", kExitFailed,
       "t.script:3: expected activity Jump no, got yes"},
      {"hide Player\nexpect activity Jump no", kExitFailed,
       "t.script:2: no player: no enabled PlayerEvents on an active object"},
  });
  // Every name the language offers is one of the player's activities.
  for (const std::string& name : kActivityNames) {
    // A new run for each name keeps the checks independent. The player is idle at the start, so
    // "no" holds for every activity, and a name in the grammar that the player does not have would
    // fail here.
    RangeRun run;
    EXPECT_EQ(run.Run("expect activity " + name + " no"), kExitPassed) << run.err.str();
  }
}

TEST(PlayerSteps, InventoryContentsByItemType) {
  // The probe is called with 3 but the inventory then holds 2, so the step must report what is
  // really there and not what was asked for. A known type that the player lacks counts as 0, while
  // an unknown type fails even when 0 is expected, so a misspelt name cannot pass.
  RunCases({
      {"expect item Medkit 0\ncall Probe RangeProbe.Stock Medkit 3\nexpect item Medkit 2\n"
       "expect item Key 0",
       kExitPassed, ""},
      {"expect item Medkit 1", kExitFailed,
       "t.script:1: expected 1 of item \"Medkit\" in the player's inventory, got 0"},
      {"expect item Potion 0", kExitFailed,
       "t.script:1: no inventory item type \"Potion\" in the content"},
  });
}

}  // namespace
}  // namespace sl::app::test
