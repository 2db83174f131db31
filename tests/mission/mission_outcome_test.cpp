/*
 * Plays out both ends of a mission in a bare engine, frame by frame, and checks what the player
 * would see, hear and be paid. A shared fixture builds the scene over an in-memory store and a
 * recording audio backend, so balance, progress and sounds can be read back. The death tests set
 * the player's health, then step to the frame just before an expected event and to the event
 * itself. The completion tests choose an environment and a level and activate the screen, which
 * pays at once and counts its label up over later frames. Objects are wired while inactive,
 * because activation starts the behaviour under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "audio/game_play_sound_handler.h"
#include "mission/game_mobile_hud.h"
#include "mission/level_manager_script.h"
#include "mission/mission_complete_handler.h"
#include "mission/player_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/fps/inventory.h"
#include "platform/fps/pain_overlay.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "profile/user_stats_holder.h"
#include "support/frames.h"
#include "support/gameplay_sounds.h"

namespace game {
namespace {

// Delays are checked as whole frames of this length: 1.5 s is 90 frames, 2 s is 120 and 0.05 s is
// 3. Changing the step means recounting the frames in the tests.
constexpr double kDt = 1.0 / 60;

// A level scene's pieces: the tagged gameplay sound manager, a level manager
// with a pain overlay, a music source, the crosshair.
class OutcomeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    sounds = &testing::AddGameplaySounds(engine, [this](GamePlaySoundHandler& h) {
      // The order matters: the completion test expects entry 1 as the completion music. The clip
      // names are what the recorder is later searched by.
      h.BGSoundsEffect = {Clip("bg0"), Clip("complete"), Clip("failed")};
      h.coinEffect = Clip("coin");
    });

    music = engine.CreateEntity("Music").AddComponent<sl::AudioSource>();
    music->clip = Clip("level music");
    // The level music has to be playing and unmuted at the start, or the later checks that it was
    // stopped or muted would prove nothing.
    music->Play();

    sl::Entity& hud = engine.CreateEntity("Hud");
    pain = hud.AddComponent<sl::PainOverlay>();
    sl::Entity& manager = engine.CreateEntity("LevelManager");
    manager.SetTag("LevelManager");
    levelManager = manager.AddComponent<LevelManagerScript>();
    levelManager->painHud = pain;

    crossHair = &engine.CreateEntity("CrossHair");
  }

  // Makes a clip that the fixture owns and hands out a raw pointer to it. The pointer stays valid
  // when the vector grows, since the vector moves the unique_ptrs and not the clips.
  sl::AudioClip* Clip(const std::string& name) {
    clips.push_back(std::make_unique<sl::AudioClip>(name, 2.0));
    return clips.back().get();
  }
  sl::RecordingAudioBackend& Recorded() { return *sl::AudioSystem::Of(engine).recording(); }
  void Frames(int n) { sl::test::StepFrames(engine, n, kDt); }
  double TimeScale() { return engine.time().timeScale; }

  // Members are destroyed in reverse order, so the engine goes first, then the scope that refers
  // to the store, and the store last. Keep these three in this order.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::vector<std::unique_ptr<sl::AudioClip>> clips;
  GamePlaySoundHandler* sounds = nullptr;
  sl::AudioSource* music = nullptr;
  sl::PainOverlay* pain = nullptr;
  LevelManagerScript* levelManager = nullptr;
  sl::Entity* crossHair = nullptr;
};

class PlayerDeathTest : public OutcomeScene {
 protected:
  // The player as a level has it, wired before it wakes.
  void MakePlayer(bool with_hud) {
    sl::Entity& p = engine.CreateEntity("Player");
    p.SetTag("Player");
    p.SetActive(false);
    events = p.AddComponent<sl::PlayerEvents>();
    damage = p.AddComponent<sl::PlayerDamageHandler>();
    inventory = p.AddComponent<sl::Inventory>();
    manager = p.AddComponent<PlayerManager>();
    // The HUD repeats its request while health is low, so tests that need the queue of delayed
    // calls to run empty build the player without it.
    if (with_hud) p.AddComponent<GameMobileHud>();
    failedScreen = &engine.CreateEntity("MissionFailed");
    failedScreen->SetActive(false);
    manager->missionFailedScreen = failedScreen;
    bar = engine.CreateEntity("HealthBar").AddComponent<sl::Image>();
    manager->healthBar = bar;
    manager->levelManager = levelManager;
    manager->crossHair = crossHair;
    p.SetActive(true);
  }
  // Counts starts of the clip named "failed" since the scene was built, whichever source played
  // it.
  std::size_t FailedSounds() { return Recorded().Count(sl::AudioCall::kPlay, "failed"); }

  sl::PlayerEvents* events = nullptr;
  sl::PlayerDamageHandler* damage = nullptr;
  sl::Inventory* inventory = nullptr;
  PlayerManager* manager = nullptr;
  sl::Entity* failedScreen = nullptr;
  sl::Image* bar = nullptr;
};

// Activation alone has to fill these references: MakePlayer sets the screen, bar, level manager
// and crosshair, but not the damage handler, inventory or event handler checked here.
TEST_F(PlayerDeathTest, CreationFindsItsPartsAndRegisters) {
  MakePlayer(true);
  EXPECT_EQ(PlayerManager::Instance.get(), manager);
  EXPECT_EQ(manager->damageHandler.get(), damage);
  EXPECT_EQ(manager->m_Inventory.get(), inventory);
  EXPECT_EQ(manager->PlayerEventHandler.get(), events);
  EXPECT_FALSE(manager->isMissionFaiiled);
}

// Walks through the whole failure: crosshair hidden on the frame that sees the death, sound and
// screen 1.5 s later, time stopped 2 s after the death. Each delay is checked one frame early and
// then on its frame.
TEST_F(PlayerDeathTest, DeathTimelineHidesMutesShowsThenStopsTime) {
  MakePlayer(true);
  Frames(1);
  // Damage is dealt between frames, so the manager notices it in the next one, and the delays run
  // from that frame and not from this call.
  damage->Damage(150);
  Frames(1);  // the frame that sees the death: game time 2/60
  EXPECT_FALSE(crossHair->activeSelf());
  EXPECT_TRUE(manager->isMissionFaiiled);

  // 89 frames after the death is 89/60, about 1.483 s; the single frame stepped further down makes
  // it 90/60, exactly 1.5 s.
  Frames(89);  // just before 1.5 s after the death
  EXPECT_FALSE(music->mute);
  EXPECT_FALSE(failedScreen->activeSelf());
  EXPECT_EQ(FailedSounds(), 0u);
  EXPECT_TRUE(pain->drawing());

  Frames(1);
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(sounds->otherSource->mute);
  EXPECT_FALSE(sounds->source->mute);  // the failure sound unmutes its own source
  auto played = Recorded().Calls(sl::AudioCall::kPlay, "failed");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].sourcePath, "GPSound");
  EXPECT_TRUE(failedScreen->activeSelf());
  EXPECT_FALSE(pain->drawing());
  EXPECT_EQ(TimeScale(), 1);

  // 90 + 29 = 119 frames is about 1.983 s after the death, and one more frame reaches 2 s.
  Frames(29);  // just before 2 s after the death
  EXPECT_EQ(TimeScale(), 1);
  Frames(1);
  EXPECT_EQ(TimeScale(), 0);

  // Frozen on the failed screen: the HUD keeps asking, but the queue of
  // requests does not grow and nothing more happens.
  const std::size_t pending = engine.delayedCalls().pending();
  // With the time scale at 0 game time stands still, so calls still waiting never come due,
  // however many frames pass. An unchanged count therefore means that no new ones were queued.
  Frames(600);
  EXPECT_EQ(engine.delayedCalls().pending(), pending);
  EXPECT_EQ(FailedSounds(), 1u);
  EXPECT_EQ(TimeScale(), 0);
}

TEST_F(PlayerDeathTest, HealthBelowOneStopsTimeWithoutTheFailureSound) {
  MakePlayer(true);
  Frames(1);
  // Above zero, so the player does not count as dead and the mission-failed flag stays down, but
  // below one, which is enough to have time stopped after 2 s.
  damage->health = 0.5f;
  // The first of these frames sees the low health, so after all 120 only 119 frames, about 1.983
  // s, have passed since then. The next single frame completes the 2 s.
  Frames(120);
  EXPECT_TRUE(crossHair->activeSelf());
  EXPECT_FALSE(manager->isMissionFaiiled);
  EXPECT_FALSE(failedScreen->activeSelf());
  EXPECT_EQ(TimeScale(), 1);
  Frames(1);
  EXPECT_TRUE(failedScreen->activeSelf());
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(FailedSounds(), 0u);
  EXPECT_FALSE(music->mute);
  EXPECT_TRUE(pain->drawing());
}

// The second death falls 31 frames after the first, inside the 1.5 s wait, so the calls of the
// first are still pending when it happens.
TEST_F(PlayerDeathTest, DyingTwiceFailsOnce) {
  MakePlayer(false);
  Frames(1);
  damage->health = 0;
  Frames(1);
  damage->health = 100;  // health back up
  // Switched back on by hand as a probe: a second death that was acted on would hide it again.
  crossHair->SetActive(true);
  Frames(30);
  damage->health = -3;
  Frames(1);
  EXPECT_TRUE(crossHair->activeSelf());
  Frames(300);
  EXPECT_EQ(FailedSounds(), 1u);
  // Without the HUD nothing repeats the request, so an empty queue shows that the first death's
  // calls have run and the second left none behind.
  EXPECT_EQ(engine.delayedCalls().pending(), 0u);
}

TEST_F(PlayerDeathTest, CameraShakeEveryFrameWhileTheFlagIsOn) {
  MakePlayer(false);
  std::vector<std::uint64_t> frames;
  std::vector<float> intensities;
  // The listener holds references to this test's local vectors, so no frame may run once the test
  // body has ended.
  events->groundStomp.Subscribe([&](float intensity) {
    frames.push_back(engine.frame());
    intensities.push_back(intensity);
  });
  Frames(2);
  EXPECT_TRUE(frames.empty());
  manager->temp = true;
  // The flag is set between frames, so the first shake is expected in the very next frame, with no
  // delay.
  const std::uint64_t first = engine.frame() + 1;
  Frames(3);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{first, first + 1, first + 2}));
  EXPECT_EQ(intensities, (std::vector<float>{1, 1, 1}));
  manager->temp = false;
  Frames(2);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(PlayerDeathTest, HealthBarFollowsHealthUntilEmpty) {
  MakePlayer(false);
  struct Step {
    float health;
    float fill;
  };
  // Once empty the bar stays empty, even when health comes back.
  const std::vector<Step> steps = {{100, 1}, {40, 0.4f}, {250, 1}, {-10, 0}, {80, 0}};
  // One player goes through the steps in order, so each starts from the state the last one left.
  // The fill is health / 100 held between 0 and 1: 40 gives 0.4 and 250 gives 1.
  for (const Step& s : steps) {
    damage->health = s.health;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), s.fill) << "health " << s.health;
  }
}

// --- completion ---

class MissionCompleteTest : public OutcomeScene {
 protected:
  // The screen stays inactive while its handler is wired, so nothing is paid until Show activates
  // it. The stats holder is not assigned to the handler, which has to find it by itself.
  void SetUp() override {
    OutcomeScene::SetUp();
    sl::Entity& holder = engine.CreateEntity("Holder");
    holder.SetTag("MainDataHolder");
    choice = holder.AddComponent<UserStatsHolder>();

    screen = &engine.CreateEntity("MissionComplete");
    screen->SetActive(false);
    handler = screen->AddComponent<MissionCompleteHandler>();
    label = engine.CreateEntity("Cash", screen).AddComponent<sl::RichText>();
    label->text = "0";
    handler->cashTM = label;
    // One entry per level, and levels count from 1: level 3 is paid from index 2, here 300.
    handler->RewardedAmount = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    handler->crossHair = crossHair;
    handler->soundHandler = sounds;
    btnNext = &engine.CreateEntity("Next", screen);
    handler->btnNext = btnNext;
    Frames(1);
  }
  // The choice has to be stored before the screen is activated, because the reward and the
  // unlocking are settled during activation. An already active screen must be hidden first to
  // complete again.
  void Show(int env, int level) {
    choice->selectedEnvID = env;
    choice->selectedLevelID = level;
    screen->SetActive(true);
  }
  std::size_t Coins() { return Recorded().Count(sl::AudioCall::kOneShot, "coin"); }

  UserStatsHolder* choice = nullptr;
  sl::Entity* screen = nullptr;
  MissionCompleteHandler* handler = nullptr;
  sl::RichText* label = nullptr;
  sl::Entity* btnNext = nullptr;
};

// No frame is stepped between Show and the first checks, so the payment must happen inside the
// activation: 1000 + 1500 = 2500, and progress equal to the played level 3 moves to 4. The label
// alone takes time.
TEST_F(MissionCompleteTest, PaysAtOnceAndCountsUpInStepsWithACoinEach) {
  store.WriteInt("TurrenEnvProgress", 3);
  store.WriteInt("currentCash", 1000);
  handler->RewardedAmount[2] = 1500;
  Show(2, 3);
  EXPECT_EQ(handler->statsHolder.get(), choice);
  EXPECT_EQ(handler->getRewardedAmount, 1500);
  EXPECT_EQ(store.ReadInt("currentCash"), 2500);
  EXPECT_EQ(store.ReadInt("TurrenEnvProgress"), 4);
  EXPECT_FALSE(crossHair->activeSelf());
  EXPECT_EQ(label->text, "0");

  std::vector<std::string> shown;
  std::vector<std::uint64_t> at;
  const std::uint64_t start = engine.frame();
  // Steps one frame at a time and notes both the new text and the frame it appeared in, so the
  // order and the spacing of the steps are both pinned.
  for (int i = 0; i < 30; ++i) {
    const std::string before = label->text;
    Frames(1);
    if (label->text != before) {
      shown.push_back(label->text);
      at.push_back(engine.frame() - start);
    }
  }
  // 0.05 s is three frames of 1/60 s.
  EXPECT_EQ(shown, (std::vector<std::string>{"500", "1000", "1500"}));
  EXPECT_EQ(at, (std::vector<std::uint64_t>{3, 6, 9}));
  auto coins = Recorded().Calls(sl::AudioCall::kOneShot, "coin");
  ASSERT_EQ(coins.size(), 3u);
  for (std::size_t i = 0; i < coins.size(); ++i) {
    EXPECT_EQ(coins[i].sourcePath, "Effects");
    // The coin must sound in the same frame in which the label changes.
    EXPECT_EQ(coins[i].frame - start, at[i]);
  }
  EXPECT_EQ(handler->runningSequences(), 0u);
  // The count-up is display only: the balance is still what the activation wrote and is not paid a
  // second time.
  EXPECT_EQ(store.ReadInt("currentCash"), 2500);
}

TEST_F(MissionCompleteTest, StopsTheLevelsSoundsAndPlaysTheCompletionMusic) {
  ASSERT_TRUE(music->isPlaying());
  Show(1, 1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(sounds->source->clip, sounds->BGSoundsEffect[1]);
  EXPECT_FLOAT_EQ(sounds->source->volume, 0.6f);
  EXPECT_TRUE(sounds->source->isPlaying());
  auto played = Recorded().Calls(sl::AudioCall::kPlay, "complete");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].sourcePath, "GPSound");
  // 0.6 has no exact binary value, so the recorded volume is compared with a tolerance.
  EXPECT_NEAR(played[0].volume, 0.6, 1e-6);
}

// One row of the completion table: the choice and the scene's starting label, then the balance
// gained, the progress, the label, the coins and the Next button expected after the count has
// ended.
struct CompletionCase {
  const char* name;
  int env;
  int level;
  int reward;  // the table entry of the level, when it has one
  const char* startLabel;
  int cashGained;
  int progressAfter;  // of the chosen environment's key; the others stay at the start
  const char* endLabel;
  std::size_t coins;
  bool nextShown;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of CompletionCase.
void PrintTo(const CompletionCase& c, std::ostream* os) {
  *os << c.name;
}

class CompletionCases : public MissionCompleteTest,
                        public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionCases, PaysCountsAndUnlocks) {
  const CompletionCase& c = GetParam();
  const char* keys[] = {"PoolEnvProgress", "TurrenEnvProgress", "ForestEnvProgress"};
  // Every environment starts at the level number, so a wrong key shows up.
  for (const char* key : keys) store.WriteInt(key, c.level);
  store.WriteInt("currentCash", 5000);
  // Levels 0 and 11 have no entry in the ten-place table; writing one for them would go outside
  // the vector.
  if (c.level >= 1 && c.level <= 10) handler->RewardedAmount[c.level - 1] = c.reward;
  label->text = c.startLabel;
  Show(c.env, c.level);
  // Two seconds are ample: the longest row counts 3000 in 6 steps of 3 frames, 18 frames in all.
  Frames(120);
  EXPECT_EQ(store.ReadInt("currentCash"), 5000 + c.cashGained);
  // Environments count from 1, so environment 2 uses keys[1]. Choices 0 and 4 match no key, and
  // all three must then keep their starting value.
  for (int e = 1; e <= 3; ++e)
    EXPECT_EQ(store.ReadInt(keys[e - 1]), e == c.env ? c.progressAfter : c.level) << keys[e - 1];
  EXPECT_EQ(label->text, c.endLabel);
  EXPECT_EQ(Coins(), c.coins);
  EXPECT_EQ(btnNext->activeSelf(), c.nextShown);
}

// The label climbs by 500 until it reaches its start plus the reward, so it can pass the sum
// really paid: 1200 shows 500, 1000, 1500 with 3 coins, while the balance gains 1200. A start of
// 250 with 1000 to add shows 750, then 1250.
INSTANTIATE_TEST_SUITE_P(
    MissionComplete, CompletionCases,
    ::testing::Values(
        CompletionCase{"HighestUnlockedLevelUnlocksTheNext", 2, 3, 1500, "0", 1500, 4, "1500", 3,
                       true},
        CompletionCase{"FirstEnvironment", 1, 1, 1000, "0", 1000, 2, "1000", 2, true},
        CompletionCase{"ThirdEnvironment", 3, 9, 500, "0", 500, 10, "500", 1, true},
        CompletionCase{"LastLevelHidesNextAndKeepsProgress", 2, 10, 3000, "0", 3000, 10, "3000", 6,
                       false},
        CompletionCase{"RewardCountsInWholeSteps", 1, 4, 1200, "0", 1200, 5, "1500", 3, true},
        CompletionCase{"LabelStartsAtItsSceneFigure", 1, 2, 1000, "250", 1000, 3, "1250", 2, true},
        CompletionCase{"ZeroRewardMakesNoStep", 3, 5, 0, "0", 0, 6, "0", 0, true},
        CompletionCase{"UnknownEnvironmentPaysButUnlocksNothing", 4, 2, 700, "0", 700, 2, "1000", 2,
                       true},
        CompletionCase{"NoEnvironmentChosen", 0, 2, 700, "0", 700, 2, "1000", 2, true},
        CompletionCase{"LevelBeyondTheTablePaysAndUnlocksNothing", 1, 11, 0, "0", 0, 11, "0", 0,
                       true},
        CompletionCase{"LevelZeroPaysAndUnlocksNothing", 1, 0, 0, "0", 0, 0, "0", 0, true}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

// Progress 5 is already past level 3, so a replay must neither raise it nor pull it back to 4,
// while the reward is still paid in full.
TEST_F(MissionCompleteTest, ReplayOfAnEarlierLevelPaysButKeepsProgress) {
  store.WriteInt("TurrenEnvProgress", 5);
  store.WriteInt("currentCash", 1000);
  handler->RewardedAmount[2] = 1500;
  Show(2, 3);
  EXPECT_EQ(store.ReadInt("currentCash"), 2500);
  EXPECT_EQ(store.ReadInt("TurrenEnvProgress"), 5);
}

TEST_F(MissionCompleteTest, EachShowingCompletesAgain) {
  store.WriteInt("PoolEnvProgress", 1);
  Show(1, 1);
  // One frame is less than the three that a step needs, so hiding the screen now catches the count
  // before its first change.
  Frames(1);
  screen->SetActive(false);  // ends the count-up where it is
  EXPECT_EQ(handler->runningSequences(), 0u);
  EXPECT_EQ(label->text, "0");
  screen->SetActive(true);
  Frames(30);
  // Two showings of level 1 pay 100 each. The label still goes to 500, since one whole step
  // already covers a reward of 100.
  EXPECT_EQ(store.ReadInt("currentCash"), 200);
  EXPECT_EQ(store.ReadInt("PoolEnvProgress"), 2);  // the second showing finds progress 2
  EXPECT_EQ(label->text, "500");
}

TEST_F(MissionCompleteTest, LabelThatIsNoIntegerEndsTheCountSilently) {
  // The whole text has to be an integer that fits: trailing letters, a leading space and too many
  // digits all end the count, yet the 300 for level 3 is paid regardless.
  for (const char* text : {"abc", "", "12x", " 5", "99999999999999999999"}) {
    screen->SetActive(false);
    store.WriteInt("currentCash", 0);
    label->text = text;
    // The recorder keeps its calls across the loop, so coins are compared with the count before
    // this showing.
    const std::size_t coins = Coins();
    Show(1, 3);
    Frames(60);
    EXPECT_EQ(label->text, text);
    EXPECT_EQ(Coins(), coins) << '"' << text << '"';
    EXPECT_EQ(store.ReadInt("currentCash"), 300) << '"' << text << '"';
    EXPECT_EQ(handler->runningSequences(), 0u);
  }
  // A label spoilt mid-count stops the count at that step.
  screen->SetActive(false);
  label->text = "0";
  handler->RewardedAmount[0] = 2000;
  const std::size_t coins = Coins();
  Show(1, 1);
  // The first step comes at frame 3 and the second is due at frame 6, so after 4 frames the label
  // reads 500 and can be spoilt between two steps.
  Frames(4);
  ASSERT_EQ(label->text, "500");
  label->text = "n/a";
  Frames(30);
  EXPECT_EQ(label->text, "n/a");
  EXPECT_EQ(Coins(), coins + 1);
}

TEST_F(MissionCompleteTest, CountUpStartedByNameAndStepBelowOneMakesNoStep) {
  screen->SetActive(true);
  Frames(1);
  label->text = "10";
  const std::size_t coins = Coins();
  // Looks the operation up by its name in the class's reflection data, so renaming it breaks this
  // lookup at run time and not at compile time.
  const sl::OperationInfo* op = handler->GetClass().FindOperation("AddCash");
  ASSERT_NE(op, nullptr);
  // The arguments are the amount to add and the step. Steps of 0 would never get from 10 to 1010,
  // so the sequence has to end without taking any.
  const std::vector<sl::Value> zero = {sl::Value(1000), sl::Value(0)};
  op->invoke(*handler, zero);
  Frames(30);
  EXPECT_EQ(label->text, "10");
  EXPECT_EQ(handler->runningSequences(), 0u);
  const std::vector<sl::Value> args = {sl::Value(600), sl::Value(300)};
  op->invoke(*handler, args);
  Frames(30);
  // The target is the label's figure plus the amount, 10 + 600 = 610, reached as 310 and 610 with
  // a coin for each.
  EXPECT_EQ(label->text, "610");
  EXPECT_EQ(Coins(), coins + 2);
}

TEST_F(MissionCompleteTest, BalanceAtTheLimitIsHeldThere) {
  // Level 10 pays 1000, which would make 2147484000, 353 above the largest 32-bit int. The sum is
  // held at that limit and does not wrap to a negative balance.
  store.WriteInt("currentCash", 2147483000);
  Show(1, 10);
  EXPECT_EQ(store.ReadInt("currentCash"), 2147483647);
}

}  // namespace
}  // namespace game
