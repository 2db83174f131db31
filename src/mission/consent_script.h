#pragma once
// The first-run consent screen: shown until accepted once, then it leads on to
// the next scene at once.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class ConsentScript : public sl::Behaviour {
  SL_COMPONENT(ConsentScript, sl::Behaviour)
  int nextSceneIndex = 0;
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  sl::Ref<sl::Entity> dialog;  // the object's first child, taken when it first runs

  void Start() override;
  void Yes();
  void No();
  // The links are shown in the consent text only; nothing is opened.
  void openPrivacyPolicy() {}
  void openTermPolicy() {}
};

}  // namespace game
