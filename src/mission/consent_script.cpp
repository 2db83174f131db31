/*
 * Decides at start whether to ask for consent or go straight on. A nonzero stored flag skips the
 * question by way of No, and both answers load the same scene.
 */
#include "mission/consent_script.h"

#include "platform/core/engine.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(ConsentScript, sl::Behaviour) {
  b.Field("nextSceneIndex", &ConsentScript::nextSceneIndex);
  b.Field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink);
  b.Field("TermConditionsLink", &ConsentScript::TermConditionsLink);
  b.Field("dialog", &ConsentScript::dialog);
  b.Operation("Yes", &ConsentScript::Yes);
  b.Operation("No", &ConsentScript::No);
  b.Operation("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy);
  b.Operation("openTermPolicy", &ConsentScript::openTermPolicy);
}

void ConsentScript::Start() {
  // Fetched before the flag test because No uses it too, to hide the dialog.
  dialog = entity().child(0);
  if (sl::StoreRegistry::Current().ReadInt(keys::kIsFirstTime) != 0) {
    No();
    return;
  }
  if (dialog) dialog->SetActive(true);
}

void ConsentScript::Yes() {
  sl::StoreRegistry::Current().WriteInt(keys::kIsFirstTime, 1);
  if (dialog) dialog->SetActive(false);
  sl::Engine::Get().LoadScene(nextSceneIndex);
}

// Leaves the flag unwritten, so after a refusal the dialog appears again at the next start.
void ConsentScript::No() {
  if (dialog) dialog->SetActive(false);
  sl::Engine::Get().LoadScene(nextSceneIndex);
}

}  // namespace game
