#pragma once
// The scene the inspection steps' tests run on, built in code, with assets
// of its own: audio clips "beep" and "chime", animator controller "Walker",
// inventory item types "Medkit" and "Key".
//
// "Range" (build index 0):
//   Origin           at (0, 0, 0)
//   Base             at (3, 0, 4)
//   Tower            at (2, 0, 0), turned 90 degrees about y; RangeProbe (no chime)
//     Top            at (0, 3, 1) in the tower, pitched 30 degrees: (3, 3, 0) in the world
//   Probe            RangeProbe (chime "chime"), AudioSource (clip "beep", muted), Switchboard
//   Puppet           Animator (Walker: Speed real 0.5, Running bool, Hits integer 2, Go
//                    trigger; states Idle, then Run on Go)
//   Crate            Counter, disabled
//   Player           PlayerEvents, PlayerInput, Inventory (Medkit up to 2, Key up to 1)
//     View           FirstPersonCamera
//   Look             TouchLook turning Player/View, 1 degree a pixel; no rect: the whole screen
//   Hud
//     Fire           Button at (100, 100)-(300, 200) px: a click adds 1 to Crate's Counter, a
//                    press writes the log line "down", a release "up" (through Probe)
//     Cover          Button at (250, 100)-(400, 200) px, over Fire's right part

namespace sl {
class Engine;
}

namespace sl::app::test {

// Registers "Range" and sets the build list; adds the assets to the engine.
void RegisterRange(Engine& engine);

}  // namespace sl::app::test
