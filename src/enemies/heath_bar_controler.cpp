/*
 * Takes the agent's health at Start as the full mark and, while the bar shows, sets the fill to
 * the share left: 4 of 10 gives 0.4. The health is looked up anew each frame.
 */
#include "enemies/heath_bar_controler.h"

#include "platform/core/engine.h"
#include "platform/tactical/agent_health.h"

namespace game {

SL_DEFINE_COMPONENT(HeathBarControler, sl::Behaviour) {
  b.Field("healthCanvas", &HeathBarControler::healthCanvas);
  b.Field("healthBar", &HeathBarControler::healthBar);
  b.Field("maxHealth", &HeathBarControler::maxHealth);
}

void HeathBarControler::Start() {
  // A spawned agent's health is the spawner's by now.
  if (auto* health = entity().GetComponent<sl::AgentHealth>()) maxHealth = health->health;
}

void HeathBarControler::Update() {
  // Skips the lookups and the turn while the canvas is switched off.
  if (!healthCanvas || !healthCanvas->activeSelf() || !healthBar) return;
  if (auto* health = entity().GetComponent<sl::AgentHealth>())
    healthBar->SetFillAmount(health->health / maxHealth);
  if (sl::Entity* player = sl::Engine::Get().FindWithTag("Player"))
    healthBar->transform().LookAt(player->transform().position());
}

}  // namespace game
