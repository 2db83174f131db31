#include "platform/fps/weapon.h"

#include "platform/core/entity.h"

namespace sl {
namespace {
// Frame times are sums of 1/60 steps and the durations are floats; a moment
// due "now" must not slip a frame through rounding. A microsecond is far
// below a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

SL_DEFINE_COMPONENT(Weapon, Behaviour) {
  b.Field("ammo", &Weapon::ammo).AtLeast(0);
  b.Field("clipSize", &Weapon::clipSize).Above(0);
  b.Field("clips", &Weapon::clips).AtLeast(0);
  b.Field("reloadTime", &Weapon::reloadTime).AtLeast(0);
  b.Field("fireRate", &Weapon::fireRate).Above(0);
  b.Field("canZoom", &Weapon::canZoom);
}

const std::string& Weapon::weaponName() const {
  return entity().name();
}

bool Weapon::TryShoot(double now) {
  if (!CanShoot() || now + kTimeSlack < next_shot_) return false;
  --ammo;
  next_shot_ = now + (fireRate > 0 ? 1.0 / fireRate : 0.0);
  OnShot();
  return true;
}

bool Weapon::BeginReload(double now) {
  if (!CanReload()) return false;
  reloading_ = true;
  reload_done_ = now + reloadTime;
  return true;
}

bool Weapon::FinishReloadIfDue(double now) {
  if (!reloading_ || now + kTimeSlack < reload_done_) return false;
  reloading_ = false;
  ammo = clipSize;
  --clips;
  OnReloaded();
  return true;
}

}  // namespace sl
