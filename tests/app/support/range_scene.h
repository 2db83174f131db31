#pragma once
// The scene the inspection steps' tests run on, built in code, with assets
// of its own: audio clips "beep" and "chime", animator controller "Walker",
// inventory item types "Medkit" and "Key", textures "grain" and "moss",
// materials "Stone" (floats _Progress 0.5 and _Glossiness 0.2, texture _MainTex
// "grain", texture _DetailTex none) and "Bare" (nothing).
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
//   Statue           layer 8; Renderer drawing with Stone, an empty slot, then Bare; RangeProbe
//   Rack
//     Slot, Slot, Slot   three children of one name, each with a RangeProbe, the
//                        second inactive; the third has a child Peg
//     Shelf
//   Twin, Twin       two roots of one name: only the second has a child Arm
//   Board
//     Score          Text "750"
//     Popup          RichText "<b> 245 </b>"
//     Word           Text "abc"
//   Ground           a static box 40 x 0.2 x 40 m, its top at y 0: the navigation mesh's floor
//   Walker           NavigationAgent at (0, 0, -5)

namespace sl {
class Engine;
}

namespace sl::app::test {

// Registers "Range" and sets the build list; adds the assets to the engine.
void RegisterRange(Engine& engine);

}  // namespace sl::app::test
