/*
 * Runs a weapon's firing, reloading and aiming. TryShoot checks the timing, spends the ammo, lets
 * Discharge send the rounds or the thrown projectile, and then tells OnShot and the listeners. A
 * reload takes two calls: BeginReload notes when it is due, and FinishReloadIfDue has to be called
 * again until it completes. The caller passes the time in, and these methods need the same clock,
 * since they compare it with moments stored earlier.
 */
#include "platform/fps/weapon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/fps/bullet.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/grenade.h"
#include "platform/fps/object_pool.h"
#include "platform/fps/player_events.h"
#include "platform/fps/shot_effects.h"
#include "platform/physics/rigid_body.h"

namespace sl {
namespace {
// Frame times are sums of 1/60 steps and the durations are floats; a moment
// due "now" must not slip a frame through rounding. A microsecond is far
// below a frame.
constexpr double kTimeSlack = 1e-6;
constexpr float kRadiansPerDegree = glm::pi<float>() / 180;
}  // namespace

SL_DEFINE_COMPONENT(Weapon, Behaviour) {
  b.Field("ammo", &Weapon::ammo).AtLeast(0);
  b.Field("clipSize", &Weapon::clipSize).Above(0);
  b.Field("clips", &Weapon::clips).AtLeast(0);
  b.Field("reloadTime", &Weapon::reloadTime).AtLeast(0);
  b.Field("fireRate", &Weapon::fireRate).Above(0);
  b.Field("canZoom", &Weapon::canZoom);
  b.Field("automatic", &Weapon::automatic);
  // The counts and the spread have no limit here; they are bounded where they are used. A shot
  // costs at least 1 ammo and sends at least 1 round, and a spread counts only above 0 and up to
  // 90 degrees.
  b.Field("ammoPerShot", &Weapon::ammoPerShot);
  b.Field("bullet", &Weapon::bullet);
  b.Field("bulletsPerShot", &Weapon::bulletsPerShot);
  b.Field("spread", &Weapon::spread);
  b.Field("range", &Weapon::range);
  b.Field("projectile", &Weapon::projectile);
  b.Field("throwSpeed", &Weapon::throwSpeed);
  b.Field("muzzle", &Weapon::muzzle);
  b.Field("displayName", &Weapon::displayName);
  b.Field("icon", &Weapon::icon);
}

const std::string& Weapon::weaponName() const {
  return entity().name();
}

const std::string& Weapon::shownName() const {
  return displayName.empty() ? weaponName() : displayName;
}

bool Weapon::TryShoot(double now) {
  if (!CanShoot() || now + kTimeSlack < next_shot_) return false;
  ammo -= std::max(ammoPerShot, 1);
  // The wait runs from the actual shot, not from when it was due. At a fireRate of 8 the gap is
  // 0.125 s, or 7.5 frames at 60 a second, so held fire shoots on every 8th frame. Ammo and this
  // time are set before Discharge, so code that the shot calls sees it as already spent.
  next_shot_ = now + (fireRate > 0 ? 1.0 / fireRate : 0.0);
  Discharge();
  OnShot();
  shotListeners.CallAll();
  return true;
}

bool Weapon::BeginReload(double now) {
  if (!CanReload()) return false;
  reloading_ = true;
  reload_done_ = now + reloadTime;
  return true;
}

// The clip is spent here, not when the reload begins. Rounds left in the old clip are not kept: 3
// of 30 with 2 spare clips becomes 30 with 1.
bool Weapon::FinishReloadIfDue(double now) {
  if (!reloading_ || now + kTimeSlack < reload_done_) return false;
  reloading_ = false;
  ammo = clipSize;
  --clips;
  OnReloaded();
  return true;
}

Weapon::Aim Weapon::CurrentAim() const {
  const Entity* from = muzzle.get();
  if (!from) {
    // Without a muzzle the aim is the camera above the weapon, else one under the nearest ancestor
    // with PlayerEvents that has one, else the weapon itself.
    const FirstPersonCamera* camera = entity().GetComponentInParent<FirstPersonCamera>();
    for (const Entity* e = entity().parent(); e && !camera; e = e->parent())
      if (e->GetComponent<PlayerEvents>()) camera = e->GetComponentInChildren<FirstPersonCamera>();
    from = camera ? &camera->entity() : &entity();
  }
  return Aim{from->transform().position(), from->transform().rotation()};
}

glm::vec3 Weapon::SpreadDirection(const Aim& aim) const {
  const glm::vec3 forward = aim.rotation * glm::vec3(0, 0, 1);
  // Without spread no random number is drawn; with it, a round takes two.
  if (!(spread > 0)) return forward;
  Random& random = Engine::Get().random();
  // The square root spreads the rounds evenly over the disc the cone cuts.
  const float off = std::min(spread, 90.0f) * std::sqrt(random.value()) * kRadiansPerDegree;
  const float around = random.Range(0.0f, 2 * glm::pi<float>());
  const glm::vec3 right = aim.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = aim.rotation * glm::vec3(0, 1, 0);
  // A random value of 0.25 has the root 0.5, so a spread of 4 degrees tilts that round by 2.
  // Forward, right and up are square to each other, which makes the sum a unit vector up to
  // rounding.
  return glm::normalize(std::cos(off) * forward +
                        std::sin(off) * (std::cos(around) * right + std::sin(around) * up));
}

void Weapon::Discharge() {
  if (!bullet && !projectile) return;
  const Aim aim = CurrentAim();
  // Built before the loop, so the flash plays once and the rounds share one muzzle point. If both
  // templates are set, the bullet wins.
  const shot_effects::Shot looks(*this, bullet != nullptr);
  if (bullet) {
    if (PlayerEvents* player = entity().GetComponentInParent<PlayerEvents>()) player->shot.Send();
    for (int i = 0; i < std::max(bulletsPerShot, 1); ++i) {
      // Each round draws its own direction from the shared aim: 8 bulletsPerShot fly 8 ways for
      // the ammo of one shot.
      const glm::vec3 direction = SpreadDirection(aim);
      Entity& copy =
          FrameworkUtility::Instantiate(bullet->root(), aim.origin, RotationTowards(direction));
      if (Bullet* round = copy.GetComponent<Bullet>())
        looks.Round(aim.origin, direction, range, round->Fly(aim.origin, direction, range, &entity()));
      else
        FrameworkUtility::Destroy(copy);
    }
    return;
  }
  // One projectile is thrown whatever bulletsPerShot says, and no shot message is sent.
  const glm::vec3 direction = SpreadDirection(aim);
  Entity& thrown =
      FrameworkUtility::Instantiate(projectile->root(), aim.origin, RotationTowards(direction));
  if (Grenade* grenade = thrown.GetComponent<Grenade>()) grenade->thrower = &entity();
  if (RigidBody* body = thrown.GetComponent<RigidBody>()) {
    // Setting both velocities outright overrides any motion the copy came with.
    body->SetVelocity(direction * throwSpeed);
    body->SetAngularVelocity(glm::vec3(0));
  }
}

}  // namespace sl
