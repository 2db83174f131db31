/*
 * Runs the agent's death as one fixed sequence. Each helper is looked up on the spot and skipped
 * when absent, so an agent without a controller, sounds or AI still gets through the remaining
 * steps.
 */
#include "enemies/enemy_health.h"

#include "audio/game_play_sound_handler.h"
#include "enemies/enemy_controller.h"
#include "platform/core/entity.h"
#include "platform/tactical/agent_ai.h"

namespace game {

SL_DEFINE_COMPONENT(EnemyHealth, sl::AgentHealth) {}

void EnemyHealth::OnDeath() {
  KillBody();
  if (sl::Animator* animator = this->animator())
    if (sl::Entity* marker = animator->entity().FindChild("open-door")) marker->SetActive(false);
  if (auto* controller = entity().GetComponent<EnemyController>()) {
    if (controller->Enemy)
      if (sl::Entity* marker = controller->Enemy->FindChild("close -door"))
        marker->SetActive(false);
    // Detaches the gun from the agent before the agent's object goes, so the gun can stay behind.
    controller->DropEnemyGun();
  }
  if (GamePlaySoundHandler* sounds = GamePlaySoundHandler::OfTaggedObject())
    sounds->TriggerDeathSoundEffect();
  if (sl::AgentAI* brain = ai()) brain->Kill();
  SetEnabled(false);
}

}  // namespace game
