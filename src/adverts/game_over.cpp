/*
 * Logs a line and requests an interstitial whenever the component is enabled, provided a bridge is
 * alive.
 */
#include "adverts/game_over.h"

#include "adverts/ad_empty.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(GameOver, sl::Behaviour) {}

void GameOver::OnEnable() {
  sl::Engine::Get().log().Write("游戏结束");
  if (AdEmpty* live = AdEmpty::Instance.get()) live->ADShowChaPing();
}

}  // namespace game
