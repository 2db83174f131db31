/*
 * Keeps the stored grenade stock, its label and the button's lock in step. Start shows the stored
 * stock and disables the button when none is left. ThrowGrande locks the button, spends one
 * grenade and starts Refill, which unlocks the button once the bar is full.
 */
#include "combat/granade_controller.h"

#include "mission/game_player_input.h"
#include "platform/core/engine.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {
namespace {

sl::KeyValueStore& Profile() {
  return sl::StoreRegistry::Current();
}

}  // namespace

SL_DEFINE_COMPONENT(GranadeController, sl::Behaviour) {
  b.Field("btnGrenade", &GranadeController::btnGrenade);
  b.Field("progressBar", &GranadeController::progressBar);
  b.Field("nogrenadeSprite", &GranadeController::nogrenadeSprite);
  b.Field("btnFire", &GranadeController::btnFire);
  b.Field("grenadeQuantity", &GranadeController::grenadeQuantity);
  b.Field("isAutoFire", &GranadeController::isAutoFire);
  b.Operation("ThrowGrande", &GranadeController::ThrowGrande);
}

std::string GranadeController::StockText(int stock) {
  return std::to_string(stock) + kStockSuffix;
}

sl::Button* GranadeController::GrenadeButton() const {
  return btnGrenade ? btnGrenade->GetComponent<sl::Button>() : nullptr;
}

// Goes two levels down from the button; a null at any level gives a null result, which the callers
// test for.
sl::Image* GranadeController::GrenadeIcon() const {
  sl::Entity* holder = btnGrenade ? btnGrenade->child(0) : nullptr;
  sl::Entity* icon = holder ? holder->child(0) : nullptr;
  return icon ? icon->GetComponent<sl::Image>() : nullptr;
}

void GranadeController::SetButtonAlpha(float alpha) const {
  if (sl::Image* tint = btnGrenade ? btnGrenade->GetComponent<sl::Image>() : nullptr)
    tint->color.a = alpha;
}

void GranadeController::ShowStock(int stock) const {
  if (grenadeQuantity) grenadeQuantity->text = StockText(stock);
}

void GranadeController::Start() {
  instance = sl::Ref<GranadeController>(this);
  Register(*this);
  const int stock = Profile().ReadInt(keys::kGrenadeCounter);
  ShowStock(stock);
  if (stock > 0) return;
  if (sl::Button* button = GrenadeButton()) button->SetEnabled(false);
  if (sl::Image* icon = GrenadeIcon()) {
    icon->SetFillAmount(0);
    icon->sprite = nogrenadeSprite;
  }
}

void GranadeController::ThrowGrande() {
  if (GamePlayerInput* input = GamePlayerInput::instance.get()) input->GrenadeOneShot();
  // Must be read before the next line hides the fire button, or it would be true after every
  // throw. A missing fire button also counts as hidden.
  isAutoFire = !(btnFire && btnFire->activeSelf());
  if (btnFire) btnFire->SetActive(false);
  if (sl::Button* button = GrenadeButton()) button->SetEnabled(false);
  if (progressBar) progressBar->SetFillAmount(0);
  SetButtonAlpha(kLockedAlpha);

  sl::KeyValueStore& profile = Profile();
  const int stock = profile.ReadInt(keys::kGrenadeCounter);
  if (stock <= 0) return;
  profile.WriteInt(keys::kGrenadeCounter, stock - 1);
  ShowStock(stock - 1);
  sl::Image* icon = GrenadeIcon();
  if (icon) icon->entity().SetActive(true);
  // A stock of 3 is stored as 2 and starts the refill. A stock of 1 is stored as 0: the icon
  // empties and, with no refill, nothing enables the button again.
  if (stock - 1 > 0)
    StartSequence(Refill());
  else if (icon)
    icon->SetFillAmount(0);
}

// The first wait adds 0, the second 0.005, the third 0.01. After 20 waits the fill is 0.95; the
// 21st adds 0.1 and ends the loop. Without a progress bar the loop is skipped and the button
// unlocks at once.
sl::Sequence GranadeController::Refill() {
  float step = 0;
  while (progressBar && progressBar->fillAmount() < 1) {
    co_await sl::WaitSeconds{kRefillWait};
    // The bar can disappear during the wait, so it is tested again before use; ending here leaves
    // the button locked.
    if (!progressBar) co_return;
    progressBar->SetFillAmount(progressBar->fillAmount() + step);
    step += kRefillGrowth;
  }
  SetButtonAlpha(1);
  if (sl::Button* button = GrenadeButton()) button->SetEnabled(true);
}

}  // namespace game
