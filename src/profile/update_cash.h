#pragma once
// A standalone counter behind a button: its own key, not the cash balance.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/rich_text.h"

namespace game {

class UpdateCash : public sl::Behaviour {
  SL_COMPONENT(UpdateCash, sl::Behaviour)
  static constexpr int kStep = 5000;
  sl::Ref<sl::RichText> addMoney;

  void Awake() override;
  void UpdateMoney();
};

}  // namespace game
