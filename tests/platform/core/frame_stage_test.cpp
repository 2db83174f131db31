// The frame runs its stages in the order kFrameStages declares them, and each
// engine module in the stage its library installed it with: never in the
// order the modules were first used.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/installer.h"
#include "recorder.h"

namespace sl::test {
namespace {

constexpr double kStep = 0.02;  // one frame is one physics step

std::string NameOf(FrameStage stage) {
  return std::string(InfoOf(stage).name);
}

// An engine module that journals the stage it runs in; Tag tells modules of
// one stage apart.
template <FrameStage S, int Tag = 0>
class StageProbe : public EngineModule {
 public:
  void RunStage(double dt) override {
    Journal().push_back(NameOf(S) + (Tag ? " " + std::to_string(Tag) : ""));
    last_dt = dt;
  }
  double last_dt = -1;
};

using InputProbe = StageProbe<FrameStage::kInput>;
using AdvertProbe = StageProbe<FrameStage::kAdvertReplies>;
using PhysicsProbe = StageProbe<FrameStage::kPhysics>;
using NavigationProbe = StageProbe<FrameStage::kNavigation>;
using AnimationProbe = StageProbe<FrameStage::kAnimation>;
using AudioProbe = StageProbe<FrameStage::kAudio>;

// Installed last to first, so neither installation nor first use puts them
// in stage order.
void InstallProbes() {
  Installer()
      .Module<AudioProbe>(FrameStage::kAudio)
      .Module<AnimationProbe>(FrameStage::kAnimation)
      .Module<NavigationProbe>(FrameStage::kNavigation)
      .Module<PhysicsProbe>(FrameStage::kPhysics)
      .Module<AdvertProbe>(FrameStage::kAdvertReplies)
      .Module<InputProbe>(FrameStage::kInput);
}

// Journals each of the engine's own stages it takes part in, once a frame.
class StageHooks : public Behaviour {
  SL_COMPONENT(StageHooks, Behaviour)
  Entity* to_destroy = nullptr;
  Behaviour* to_enable = nullptr;

  void Start() override { StartSequence(EveryFrame()); }
  void FixedUpdate() override { Journal().push_back("physics: fixed hooks"); }
  void Update() override {
    Note(FrameStage::kUpdate);
    if (to_enable) to_enable->SetEnabled(true);
    if (to_destroy) Engine::Get().Destroy(*to_destroy);
    to_enable = nullptr;
    to_destroy = nullptr;
  }
  void LateUpdate() override { Note(FrameStage::kLateUpdate); }
  void OnGUI() override { Note(FrameStage::kGui); }
  Sequence EveryFrame() {
    for (;;) {
      co_await NextFrame();
      Note(FrameStage::kSequences);
    }
  }
  static void Note(FrameStage stage) { Journal().push_back(NameOf(stage)); }
};
SL_DEFINE_COMPONENT(StageHooks, Behaviour) {}

// Journals its first run under the stage given, and its destruction.
class StartNote : public Behaviour {
  SL_COMPONENT(StartNote, Behaviour)
  FrameStage stage = FrameStage::kFirstRuns;
  void Start() override { Journal().push_back(NameOf(stage)); }
  void OnDestroy() override { Journal().push_back(NameOf(FrameStage::kEndOfFrame)); }
};
SL_DEFINE_COMPONENT(StartNote, Behaviour) {}

class FrameStageTest : public ::testing::Test {
 protected:
  FrameStageTest() {
    InstallProbes();
    Journal().clear();
    engine.time().fixedDeltaTime = kStep;
  }
  Engine engine;
};

TEST(FrameStageTable, NamesTheStagesOfTheArchitectureInOrder) {
  std::vector<std::string> names;
  for (const auto& stage : kFrameStages) names.push_back(std::string(stage.name));
  EXPECT_EQ(names, (std::vector<std::string>{
                       "scene load", "first runs", "input", "advert replies", "physics",
                       "per-frame hooks", "sequences and delayed calls", "navigation", "animation",
                       "audio", "late first runs", "late hooks", "GUI", "end of frame"}));
  std::vector<std::string> module_stages;
  for (const auto& stage : kFrameStages)
    if (stage.takesModules) module_stages.push_back(std::string(stage.name));
  EXPECT_EQ(module_stages, (std::vector<std::string>{"input", "advert replies", "physics",
                                                     "navigation", "animation", "audio"}));
}

TEST_F(FrameStageTest, OneFrameRunsEveryStageInTheTablesOrderWhateverOrderModulesWereMade) {
  // Made last stage first.
  engine.Module<AudioProbe>();
  engine.Module<AnimationProbe>();
  engine.Module<NavigationProbe>();
  engine.Module<PhysicsProbe>();
  engine.Module<AdvertProbe>();
  engine.Module<InputProbe>();

  Entity& kept = engine.CreateEntity("Kept");
  auto* hooks = kept.AddComponent<StageHooks>();
  engine.KeepAcrossLoads(kept);
  engine.RegisterScene("Next", [hooks](Scene& scene) {
    Journal().push_back(NameOf(FrameStage::kSceneLoad));
    Entity& fresh = scene.CreateRoot("Fresh");
    fresh.AddComponent<StartNote>();
    auto* late = fresh.AddComponent<StartNote>();
    late->stage = FrameStage::kLateFirstRuns;
    late->SetEnabled(false);
    hooks->to_enable = late;
    hooks->to_destroy = &fresh;
  });
  engine.Step(kStep);  // the hooks' first run and sequence start
  Journal().clear();

  engine.LoadScene("Next");
  engine.Step(kStep);
  // Within the physics step the fixed hooks come before the simulation; the
  // end of the frame destroys the fresh object's two behaviours.
  EXPECT_EQ(
      Journal(),
      (std::vector<std::string>{
          "scene load", "first runs", "input", "advert replies", "physics: fixed hooks", "physics",
          "per-frame hooks", "sequences and delayed calls", "navigation", "animation", "audio",
          "late first runs", "late hooks", "GUI", "end of frame", "end of frame"}));
  // Every stage of the table took part, in the table's order.
  std::vector<std::string> stages;
  for (std::string entry : Journal()) {
    entry = entry.substr(0, entry.find(':'));
    if (stages.empty() || stages.back() != entry) stages.push_back(entry);
  }
  std::vector<std::string> table;
  for (const auto& stage : kFrameStages) table.push_back(std::string(stage.name));
  EXPECT_EQ(stages, table);
}

TEST_F(FrameStageTest, APhysicsModuleRunsOncePerStepWithTheStepLength) {
  auto& physics = engine.Module<PhysicsProbe>();
  auto& animation = engine.Module<AnimationProbe>();
  engine.Step(3 * kStep);
  EXPECT_EQ(JournalOf("physics").size(), 3u);
  EXPECT_EQ(JournalOf("animation").size(), 1u);
  EXPECT_DOUBLE_EQ(physics.last_dt, kStep);
  EXPECT_DOUBLE_EQ(animation.last_dt, 3 * kStep);
  // At time scale 0 there is no physics step; the other stages still run.
  engine.time().timeScale = 0;
  Journal().clear();
  engine.Step(kStep);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"animation"}));
  EXPECT_DOUBLE_EQ(animation.last_dt, 0);
}

using FirstAnimation = StageProbe<FrameStage::kAnimation, 1>;
using SecondAnimation = StageProbe<FrameStage::kAnimation, 2>;

TEST_F(FrameStageTest, ModulesOfOneStageRunInTheOrderTheyWereInstalled) {
  Installer().Module<FirstAnimation>(FrameStage::kAnimation);
  Installer().Module<SecondAnimation>(FrameStage::kAnimation);
  engine.Module<SecondAnimation>();
  engine.Module<FirstAnimation>();
  engine.Step(kStep);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"animation 1", "animation 2"}));
}

// Makes the audio stage's second module the first time it runs.
class AudioMaker : public EngineModule {
 public:
  void RunStage(double) override {
    Journal().push_back("maker");
    Engine::Get().Module<StageProbe<FrameStage::kAudio, 3>>();
  }
};

// Makes an animation module from a per-frame hook.
class AnimationMaker : public Behaviour {
  SL_COMPONENT(AnimationMaker, Behaviour)
  void Update() override { Engine::Get().Module<AnimationProbe>(); }
};
SL_DEFINE_COMPONENT(AnimationMaker, Behaviour) {}

TEST_F(FrameStageTest, AModuleMadeInItsOwnStageRunsFromItsNextPassOneMadeEarlierThatFrame) {
  Installer()
      .Module<AudioMaker>(FrameStage::kAudio)
      .Module<StageProbe<FrameStage::kAudio, 3>>(FrameStage::kAudio);
  engine.Module<AudioMaker>();
  engine.CreateEntity("Maker").AddComponent<AnimationMaker>();
  engine.Step(kStep);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"animation", "maker"}));
  Journal().clear();
  engine.Step(kStep);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"animation", "maker", "audio 3"}));
}

class NeverInstalled : public EngineModule {};
class EngineStageModule : public EngineModule {};
class TwoStageModule : public EngineModule {};

TEST(ModuleInstallTest, FaultsOfTheAssemblyAreRefusedWithTheirReason) {
  try {
    Engine engine;
    engine.Module<NeverInstalled>();
    FAIL() << "made a module no library installed";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("sl::test::(anonymous namespace)::NeverInstalled"),
              std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("was not installed"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Installer().Module<EngineStageModule>(FrameStage::kUpdate), std::logic_error);
  EXPECT_EQ(ModuleTypes::Get().Find(typeid(EngineStageModule)), nullptr);

  Installer().Module<TwoStageModule>(FrameStage::kAudio);
  EXPECT_NO_THROW(Installer().Module<TwoStageModule>(FrameStage::kAudio));
  EXPECT_THROW(Installer().Module<TwoStageModule>(FrameStage::kInput), std::logic_error);
  EXPECT_EQ(ModuleTypes::Get().Find(typeid(TwoStageModule))->stage, FrameStage::kAudio);
}

}  // namespace
}  // namespace sl::test
