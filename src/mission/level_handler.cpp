/*
 * Sets up a level once, in Start: it moves the player to the start point, turns the first-person
 * camera, then shows or hides the optional props. The props are null-checked, while the player and
 * start point are not.
 */
#include "mission/level_handler.h"

#include "platform/core/entity.h"
#include "platform/core/object_budget.h"
#include "platform/fps/first_person_camera.h"

namespace game {

SL_DEFINE_COMPONENT(LevelHandler, sl::Behaviour) {
  // Start dereferences Player and playerPos without a test, hence Required on both.
  b.Field("Player", &LevelHandler::Player).Required();
  b.Field("playerPos", &LevelHandler::playerPos).Required();
  b.Field("playerEulerAngle", &LevelHandler::playerEulerAngle);
  b.Field("keysUIHolder", &LevelHandler::keysUIHolder);
  b.Field("isDoorOpen", &LevelHandler::isDoorOpen);
  b.Field("door", &LevelHandler::door);
  b.Field("isHeliShown", &LevelHandler::isHeliShown);
  b.Field("helicopter", &LevelHandler::helicopter);
  b.Field("PlayerAssignedPosition", &LevelHandler::PlayerAssignedPosition);
  // Counted up by each bomb planted (as the level placement's counts).
  b.Field("bombCounter", &LevelHandler::bombCounter).Within(0, sl::kMaxBuiltObjects);
}

void LevelHandler::Start() {
  Player->transform().SetPosition(playerPos->transform().position());
  // Without a child, or a camera on it, the view stays unturned but the rest still runs.
  if (sl::Entity* view = Player->child(0))
    if (auto* camera = view->GetComponent<sl::FirstPersonCamera>())
      camera->SetEulerAngles(playerEulerAngle);
  PlayerAssignedPosition = true;
  if (keysUIHolder) keysUIHolder->SetActive(true);
  if (helicopter) helicopter->SetActive(isHeliShown);
  // An open door is a hidden one; with isDoorOpen false the door keeps its scene state, whereas
  // the helicopter is set either way.
  if (isDoorOpen && door) door->SetActive(false);
}

}  // namespace game
