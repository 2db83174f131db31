#include "platform/fps/player_input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace sl {

SL_DEFINE_COMPONENT(PlayerInput, Behaviour) {
  b.Field("isJump", &PlayerInput::isJump);
  b.Field("isCrouch", &PlayerInput::isCrouch);
  b.Field("isFire", &PlayerInput::isFire);
  b.Field("isReload", &PlayerInput::isReload);
  b.Field("isZoom", &PlayerInput::isZoom);
  b.Field("gameplayInputEnabled", &PlayerInput::gameplayInputEnabled);
  b.Field("move", &PlayerInput::move);
  b.Field("walkSpeed", &PlayerInput::walkSpeed).AtLeast(0);
  b.Field("stepHeight", &PlayerInput::stepHeight).AtLeast(0);
  b.Field("bodyRadius", &PlayerInput::bodyRadius).Above(0);
  b.Field("player", &PlayerInput::player);
  b.Field("view", &PlayerInput::view);
}

namespace {
// Metres kept between the body and what stops it, so that the next frame's
// cast does not start touching it.
constexpr float kSkin = 0.02f;
}  // namespace

void PlayerInput::Awake() {
  if (!player) player = entity().GetComponent<PlayerEvents>();
  if (!view) view = entity().GetComponentInChildren<FirstPersonCamera>(true);
}

void PlayerInput::Update() {
  const Time& time = Engine::Get().time();
  if (!gameplayInputEnabled || time.timeScale <= 0) return;
  ApplyFlags();
  Walk(time.deltaTime);
}

glm::vec3 PlayerInput::Heading() const {
  glm::vec3 ahead = view ? view->transform().forward() : transform().forward();
  ahead.y = 0;
  if (glm::length(ahead) < 1e-4f) ahead = transform().forward(), ahead.y = 0;
  const float length = glm::length(ahead);
  return length < 1e-4f ? glm::vec3(0, 0, 1) : ahead / length;
}

bool PlayerInput::OwnCollider(const RaycastHit& hit) const {
  for (const Transform* t = &hit.entity().transform(); t; t = t->parent())
    if (t == &transform()) return true;
  return false;
}

float PlayerInput::Clearance(glm::vec3 from, glm::vec3 direction, float distance,
                             glm::vec3* normal) {
  // The sphere rides stepHeight over the feet, so what is lower is stepped over.
  const glm::vec3 centre = from + glm::vec3(0, stepHeight + bodyRadius, 0);
  PhysicsWorld::Current().SphereCastAll(centre, bodyRadius, direction, distance + kSkin, hits_);
  float free = distance;
  for (const RaycastHit& hit : hits_) {
    // A start overlap would hold the body for good; it may always walk out.
    if (hit.distance <= 0 || OwnCollider(hit)) continue;
    if (hit.distance - kSkin < free) {
      free = std::max(0.0f, hit.distance - kSkin);
      *normal = hit.normal;
    }
  }
  return free;
}

void PlayerInput::Walk(double seconds) {
  const float length = glm::length(move);
  if (!(length > 0) || !(walkSpeed > 0) || !(seconds > 0)) return;
  const glm::vec2 stick = length > 1 ? move / length : move;
  const glm::vec3 ahead = Heading();
  const glm::vec3 right(ahead.z, 0, -ahead.x);
  glm::vec3 step = (right * stick.x + ahead * stick.y) * (walkSpeed * static_cast<float>(seconds));
  glm::vec3 at = transform().position();
  // A wall met on the way takes what is left of the step along it, once.
  for (int leg = 0; leg < 2; ++leg) {
    const float want = glm::length(step);
    if (want < 1e-5f) break;
    const glm::vec3 direction = step / want;
    glm::vec3 normal(0);
    const float free = Clearance(at, direction, want, &normal);
    at += direction * free;
    if (free >= want) break;
    normal.y = 0;
    if (glm::length(normal) < 1e-4f) break;
    normal = glm::normalize(normal);
    const glm::vec3 rest = direction * (want - free);
    step = rest - normal * glm::dot(rest, normal);
  }
  // The ground under the new place, within a step up or down.
  for (const RaycastHit& hit : PhysicsWorld::Current().RaycastAll(
           at + glm::vec3(0, stepHeight, 0), glm::vec3(0, -1, 0), 2 * stepHeight + kSkin)) {
    if (OwnCollider(hit)) continue;
    at.y = hit.point.y;
    break;
  }
  transform().SetPosition(at);
}

void PlayerInput::ApplyFlags() {
  if (!player) return;
  PlayerEvents& p = *player;
  if (isJump)
    p.jump.TryStart();
  else
    p.jump.TryStop();
  if (isCrouch)
    p.crouch.TryStart();
  else
    p.crouch.TryStop();
  if (isFire)
    p.attack.TryStart();
  else
    p.attack.TryStop();
  if (isReload) {
    p.reload.TryStart();
    isReload = false;
  }
  if (isZoom)
    p.zoom.TryStart();
  else
    p.zoom.TryStop();
  AfterInputSteps(p);
}

}  // namespace sl
