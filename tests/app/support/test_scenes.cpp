/*
 * Registers three scenes whose builders run when the engine builds them, two of them counting each
 * build for the caller.
 */
#include "app/support/test_scenes.h"

#include "app/support/script_probe.h"
#include "platform/core/engine.h"
#include "support/demo/blinker.h"
#include "support/demo/counter.h"
#include "support/demo/spinner.h"

namespace sl::app::test {
namespace {

using demo::Blinker;
using demo::Spinner;

Entity& Child(Entity& parent, const char* name) {
  return parent.AddChild(std::make_unique<Entity>(name));
}

void BuildArena(Scene& scene) {
  Entity& world = scene.CreateRoot("World");
  // The offset makes local and world positions differ below World: Probe is at (0, 0, 0) locally
  // but (10, 0, 0) in the world.
  world.transform().SetLocalPosition({10, 0, 0});
  Entity& probe = Child(world, "Probe");
  probe.AddComponent<ScriptProbe>();
  probe.AddComponent<Counter>();
  Entity& lamp = Child(world, "Lamp");
  Entity& light = Child(lamp, "Light");
  auto* blinker = lamp.AddComponent<Blinker>();
  blinker->target = &light;
  blinker->interval = 0.5f;
  Entity& door = Child(world, "Door");
  door.AddComponent<Counter>();
  door.SetActive(false);
  Entity& hidden = Child(world, "Hidden");
  Child(hidden, "Inner");
  // Inner keeps its own active flag and is inactive only through this parent.
  hidden.SetActive(false);
  scene.CreateRoot("Spinner").AddComponent<Spinner>()->degreesPerSecond = 90;
}

}  // namespace

void RegisterTestScenes(Engine& engine, SceneBuilds* builds) {
  // The pointer is captured, not the counts, so the struct must outlive any later build. A null
  // pointer turns counting off.
  engine.RegisterScene("Arena", [builds](Scene& scene) {
    if (builds) ++builds->arena;
    BuildArena(scene);
  });
  engine.RegisterScene("Yard", [builds](Scene& scene) {
    if (builds) ++builds->yard;
    scene.CreateRoot("Gate");
  });
  // Throws before creating anything, and the attempt is not counted.
  engine.RegisterScene("Broken", [](Scene&) { throw SceneError(kBrokenSceneLine); });
  engine.SetBuildList({"Arena", "Yard", "Broken"});
}

}  // namespace sl::app::test
