/*
 * Start launches a sequence that waits mPlaySceneInSeconds and then loads the scene by its name,
 * so renaming that scene means changing the string here.
 */
#include "mission/start_next_scene.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(StartNextScene, sl::Behaviour) {
  b.Field("mNextScene", &StartNextScene::mNextScene);
  b.Field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
}

void StartNextScene::Start() {
  StartSequence(LoadAfterDelay());
}

sl::Sequence StartNextScene::LoadAfterDelay() {
  co_await sl::WaitSeconds(mPlaySceneInSeconds);
  sl::Engine::Get().LoadScene("MainMenu");
}

}  // namespace game
