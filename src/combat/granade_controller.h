#pragma once
// The HUD's grenade button. The stock lives in the profile ("GrenadeCounter")
// and is shown as the number followed by "个剩余". A throw takes one grenade at
// once, hides the fire button for the throw (the input component's throw
// sequence brings it back unless automatic fire had hidden it), and locks the
// button, half transparent, while the progress bar refills: 21 waits of 0.5 s
// of game time, each adding a step that grows by 0.005. After the last grenade
// the button stays locked for the rest of the level.

#include <string>

#include "mission/grenade_throw_hud.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/sequence.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class GranadeController : public sl::Behaviour, public GrenadeThrowHud {
  SL_COMPONENT(GranadeController, sl::Behaviour)
  static inline sl::Ref<GranadeController> instance;
  static constexpr const char* kStockSuffix = "个剩余";
  static constexpr double kRefillWait = 0.5;      // seconds of game time per step
  static constexpr float kRefillGrowth = 0.005f;  // added to the step after each wait
  static constexpr float kLockedAlpha = 0.5f;

  // Carries a Button and an Image (its tint); the first child of its first
  // child carries the grenade icon's Image.
  sl::Ref<sl::Entity> btnGrenade;
  sl::Ref<sl::Image> progressBar;  // fill 0 to 1
  sl::Sprite* nogrenadeSprite = nullptr;
  sl::Ref<sl::Entity> btnFire;
  sl::Ref<sl::Text> grenadeQuantity;
  // The fire button was already hidden as the last throw began (automatic fire).
  bool isAutoFire = false;

  void Start() override;
  void ThrowGrande();

  // --- GrenadeThrowHud ---
  bool fireButtonWasHidden() const override { return isAutoFire; }
  sl::Entity* fireButton() const override { return btnFire.get(); }

  // The stock label's text for a stock.
  static std::string StockText(int stock);

 private:
  sl::Button* GrenadeButton() const;
  sl::Image* GrenadeIcon() const;
  void SetButtonAlpha(float alpha) const;
  void ShowStock(int stock) const;
  sl::Sequence Refill();
};

}  // namespace game
