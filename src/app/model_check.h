#pragma once
// The content check's look at the art (--check-content, after the level data
// check): every model a scene or template names is read, and what the game
// will ask of it is there.
//
// - Each model file named by a mesh of a MeshFilter or a SkinnedMeshRenderer
//   reads as a model (model_file.h: at most 64 joints among the rest), and
//   each of its materials' pictures is a PNG whose sides are powers of two,
//   at most 1024. (A texture from a file was held to that when the content
//   was read.)
// - For each SkinnedMeshRenderer, every state of its animator's controller
//   (the Animator on its object or nearest ancestor) plays a clip the model
//   has, lasting the state's length within a millisecond.
// - Each gun (an AgentGun, the enemies' EnemyGun, or a Weapon) with a
//   skinned model in its subtree fires from that model's tip: its `muzzle` is
//   set, and the model has a node named "Muzzle". A Weapon in the hand of a
//   player with a first-person view may leave its muzzle unset: it shoots
//   from the view, along the crosshair (Weapon::CurrentAim), since its model
//   in hand sways and kicks.
//
// The templates are looked at first (by name), then each scene of the build
// as it builds; a mistake is said once, where it is first met (a template's
// mistake is not said again for each of its copies).

#include <string>
#include <vector>

namespace sl {
class Engine;
}

namespace sl::app {

// One line a mistake: "PLACE: object \"PATH\": model FILE: WHAT", PLACE
// "template NAME" or "scene NAME". The engine has the content loaded.
std::vector<std::string> CheckModels(Engine& engine);

}  // namespace sl::app
