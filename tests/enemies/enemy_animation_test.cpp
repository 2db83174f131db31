// The enemies' animator controllers as the content ships them: each state a
// body shows for what its logic sets (a trooper walks while its navigation
// walks it, shoulders its rifle in a fight, kicks at each shot and goes back
// to what it was doing, flinches at a round that leaves it alive, and never
// gets up once dead), and the animation events the logic runs on, at their
// times: the soldier's and the walking boss's shots, the robot boss's
// dissolve. A state entered by mistake shows a body doing one thing while its
// logic does another; an event moved or lost changes the fight.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "enemy_animation_log.h"
#include "platform/animation/animator.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"

namespace game::testing {
namespace {

constexpr double kDt = 1.0 / 60;

// One moment of a case: what is set ("Walk=true", "Shoot!" for a trigger,
// several apart by spaces), how long it then runs, and the state it shows.
struct Step {
  const char* set;
  double seconds;
  const char* state;
};

// An event due `at` seconds after the case began.
struct Due {
  const char* operation;
  double at;
};

struct Case {
  const char* controller;
  const char* what;
  std::vector<Step> steps;
  std::vector<Due> events;
};

class EnemyAnimation : public ::testing::Test {
 protected:
  EnemyAnimation() {
    engine.log().SetSink([](std::string_view) {});
    sl::Content::Load(engine, STRIKELINE_CONTENT_DIR);
  }

  void Run(const Case& c) {
    SCOPED_TRACE(std::string(c.controller) + ": " + c.what);
    sl::Entity& body = engine.CreateEntity("Body");
    auto* animator = body.AddComponent<sl::Animator>();
    animator->controller = engine.assets().Find<sl::AnimatorController>(c.controller);
    ASSERT_NE(animator->controller, nullptr);
    auto* log = body.AddComponent<AnimationEventLog>();
    double clock = 0;
    log->clock = &clock;
    int line = 0;
    for (const Step& step : c.steps) {
      ++line;
      std::istringstream words(step.set);
      for (std::string word; words >> word;) {
        if (word.back() == '!') {
          ASSERT_TRUE(animator->SetTrigger(word.substr(0, word.size() - 1))) << word;
        } else {
          const auto eq = word.find('=');
          ASSERT_NE(eq, std::string::npos) << word;
          ASSERT_TRUE(animator->SetBool(word.substr(0, eq), word.substr(eq + 1) == "true")) << word;
        }
      }
      for (int i = 0, n = static_cast<int>(step.seconds / kDt + 0.5); i < n; ++i) {
        clock += kDt;  // the end of the frame about to run
        engine.Step(kDt);
      }
      EXPECT_EQ(animator->currentStateName(), step.state)
          << "step " << line << " (\"" << step.set << "\"), at " << clock << " s";
    }
    ASSERT_EQ(log->seen.size(), c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      EXPECT_EQ(log->seen[i].operation, c.events[i].operation) << "event " << i;
      // Delivered in the frame its time falls in.
      EXPECT_GE(log->seen[i].at, c.events[i].at - 1e-6) << "event " << i;
      EXPECT_LT(log->seen[i].at, c.events[i].at + kDt - 1e-6) << "event " << i;
    }
    engine.DestroyNow(body);
  }

  sl::Engine engine;
};

TEST_F(EnemyAnimation, EachControllerShowsWhatItsLogicDoesAndFiresItsEventsOnTime) {
  const Case cases[] = {
      {"Trooper", "at rest it idles, walks and runs as its navigation moves it",
       {{"", 0.1, "Idle"},
        {"Walk=true", 0.1, "Walk"},
        {"Walk=false Run=true", 0.1, "Run"},
        {"Run=false Walk=true", 0.1, "Walk"},
        {"Walk=false", 0.1, "Idle"}},
       {}},
      {"Trooper", "standing in a fight it aims, kicks at a shot and aims again",
       {{"Aim=true", 0.1, "Aim"},
        {"Shoot!", 0.1, "Shoot"},
        {"", 0.4, "Shoot"},
        {"", 0.15, "Aim"},
        {"Aim=false", 0.1, "Idle"}},
       {}},
      {"Trooper", "a shot on the move kicks and walks on; halted, it aims",
       {{"Aim=true Walk=true", 0.1, "Walk"},
        {"Shoot!", 0.1, "Shoot"},
        {"", 0.55, "Walk"},
        {"Walk=false", 0.1, "Aim"},
        {"Run=true", 0.1, "Run"},
        {"Run=false", 0.1, "Aim"}},
       {}},
      {"Trooper", "a second shot before the kick ends kicks again",
       {{"Aim=true Shoot!", 0.4, "Shoot"}, {"Shoot!", 0.4, "Shoot"}, {"", 0.3, "Aim"}},
       {}},
      {"Trooper", "a round that leaves it alive makes it flinch, and it fights on",
       {{"Aim=true", 0.1, "Aim"},
        {"Hit!", 0.1, "Hit"},
        {"", 0.35, "Aim"},
        {"Walk=true Hit!", 0.1, "Hit"},
        {"Shoot!", 0.1, "Shoot"},
        {"Hit!", 0.1, "Hit"},
        {"", 0.35, "Walk"}},
       {}},
      {"Trooper", "dead from any state, it stays dead whatever is set after",
       {{"Run=true", 0.1, "Run"},
        {"Die!", 0.1, "Dead"},
        {"Shoot! Hit! Run=false Walk=true Aim=true", 1.5, "Dead"}},
       {}},
      {"Trooper", "a death in the kick is a death",
       {{"Aim=true Shoot!", 0.1, "Shoot"}, {"Die!", 0.1, "Dead"}, {"", 1, "Dead"}},
       {}},
      {"RoboBoss", "it idles, walks, runs, aims and kicks as the trooper does",
       {{"", 0.1, "Idle"},
        {"Walk=true", 0.1, "Walk"},
        {"Walk=false Run=true", 0.1, "Run"},
        {"Run=false Aim=true", 0.1, "Aim"},
        {"Shoot!", 0.1, "Shoot"},
        {"", 0.55, "Aim"}},
       {}},
      {"RoboBoss", "its death starts the dissolve 0.9 s in, once",
       {{"Walk=true", 0.5, "Walk"}, {"Hit!", 0.1, "Hit"}, {"Die!", 1, "Die"},
        {"Shoot! Hit! Walk=true", 2, "Die"}},
       {{"StartDissolving", 0.6 + 0.9}}},
      {"Soldier", "it runs at the player and halts to fire: a shot 0.3 s into each loop, and "
                  "its first loop plays to its end",
       {{"", 0.1, "Idle"},
        {"Run=true", 0.1, "Run"},
        {"Shoot=true", 0.45, "Shoot"},
        {"Shoot=false", 0.1, "Shoot"},
        {"", 0.1, "Run"},
        {"Shoot=true", 0.7, "Shoot"},
        {"Shoot=false Run=false", 0.1, "Idle"}},
       {{"ShootEvent", 0.2 + 0.3}, {"ShootEvent", 0.85 + 0.3}}},
      {"Soldier", "its rifle-butt strike plays while Attack holds; its death ends everything",
       {{"Attack=true", 0.1, "Attack"},
        {"Attack=false", 0.75, "Idle"},
        {"Run=true", 0.1, "Run"},
        {"Die!", 0.1, "Dead"},
        {"Shoot=true Attack=true", 2, "Dead"}},
       {}},
      {"WalkingBoss", "it fires 0.4 s into its halt and walks on at the end of the loop",
       {{"", 0.5, "Idle"},
        {"Walk!", 0.2, "Idle"},
        {"", 0.2, "Walk"},
        {"Idle!", 1, "Idle"}},
       {{"ShootEvent", 0.4}, {"ShootEvent", 0.9 + 0.4}}},
  };
  for (const Case& c : cases) Run(c);
}

}  // namespace
}  // namespace game::testing
