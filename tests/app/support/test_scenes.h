#pragma once
// Scenes built in code for the script tests.
//
// "Arena" (build index 0):
//   World            at (10, 0, 0)
//     Probe          ScriptProbe, Counter
//     Lamp           Blinker (target Lamp/Light, every 0.5 s)
//       Light
//     Door           inactive, Counter
//     Hidden         inactive
//       Inner
//   Spinner          Spinner (90 degrees a second)
// "Yard" (build index 1):
//   Gate
// "Broken" (build index 2): its builder throws a SceneError with the line
//   kBrokenSceneLine.

#include <string>

namespace sl {
class Engine;
}

namespace sl::app::test {

inline const std::string kBrokenSceneLine = "scenes/Broken.json:3:5: \"speed\": expected a real";

struct SceneBuilds {
  int arena = 0;
  int yard = 0;
};

// Registers the scenes and sets the build list; counts each scene's builds.
void RegisterTestScenes(Engine& engine, SceneBuilds* builds = nullptr);

}  // namespace sl::app::test
