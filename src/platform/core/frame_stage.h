#pragma once
// The stages of one frame, declared once, in the order every frame runs them
// (docs/architecture.md, "One frame"). The engine's frame walks this table;
// an engine module runs in the stage its library names when it installs the
// module (Installer::Module), never in the order modules were first used.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sl {

enum class FrameStage : std::uint8_t {
  kSceneLoad,      // a due scene load replaces the open scene
  kFirstRuns,      // Start of the behaviours that are due
  kInput,          // the frame's pointer input is taken in, drags delivered
  kAdvertReplies,  // replies of the platform side reach their scene objects
  kPhysics,        // once per physics step: FixedUpdate, the simulation, physics waits
  kUpdate,         // the per-frame hooks
  kSequences,      // frame waits, timed waits that are over, due delayed calls
  kNavigation,     // the crowd moves its agents
  kAnimation,      // animators advance and fire their events
  kAudio,          // sounding sources are looked over
  kLateFirstRuns,  // Start of behaviours enabled since the first runs
  kLateUpdate,     // the late per-frame hooks
  kGui,            // the GUI pass
  kEndOfFrame,     // destruction; behaviours started late join the hook lists
};

struct FrameStageInfo {
  FrameStage stage;
  std::string_view name;
  // Whether engine modules may run here; the other stages are the engine's own.
  bool takesModules;
};

inline constexpr std::array<FrameStageInfo, 14> kFrameStages{{
    {FrameStage::kSceneLoad, "scene load", false},
    {FrameStage::kFirstRuns, "first runs", false},
    {FrameStage::kInput, "input", true},
    {FrameStage::kAdvertReplies, "advert replies", true},
    {FrameStage::kPhysics, "physics", true},
    {FrameStage::kUpdate, "per-frame hooks", false},
    {FrameStage::kSequences, "sequences and delayed calls", false},
    {FrameStage::kNavigation, "navigation", true},
    {FrameStage::kAnimation, "animation", true},
    {FrameStage::kAudio, "audio", true},
    {FrameStage::kLateFirstRuns, "late first runs", false},
    {FrameStage::kLateUpdate, "late hooks", false},
    {FrameStage::kGui, "GUI", false},
    {FrameStage::kEndOfFrame, "end of frame", false},
}};

constexpr std::size_t IndexOf(FrameStage stage) {
  return static_cast<std::size_t>(stage);
}

constexpr const FrameStageInfo& InfoOf(FrameStage stage) {
  return kFrameStages[IndexOf(stage)];
}

namespace frame_stage_detail {
constexpr bool TableFollowsTheEnum() {
  for (std::size_t i = 0; i < kFrameStages.size(); ++i)
    if (IndexOf(kFrameStages[i].stage) != i) return false;
  return true;
}
static_assert(TableFollowsTheEnum(), "kFrameStages lists every stage once, in enum order");
static_assert(IndexOf(FrameStage::kEndOfFrame) + 1 == kFrameStages.size());
}  // namespace frame_stage_detail

}  // namespace sl
