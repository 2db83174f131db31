/*
 * Launches a copy of the tracer template when the pointer is pressed. The spawn point gives the
 * copy its position and rotation, while this object's own transform gives the flight direction.
 */
#include "combat/shoot_script.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigid_body.h"

namespace game {

SL_DEFINE_COMPONENT(ShootScript, sl::Behaviour) {
  b.Field("tracer", &ShootScript::tracer);
  b.Field("tracerSpawnPoint", &ShootScript::tracerSpawnPoint);
  b.Field("tracerSpeed", &ShootScript::tracerSpeed);
}

void ShootScript::Update() {
  if (!sl::InputSystem::Get().pointerPressed()) return;
  if (!tracer || !tracerSpawnPoint) return;  // scene wiring is assumed
  const sl::Transform& spawn = tracerSpawnPoint->transform();
  const glm::quat rotation = spawn.rotation();
  // The template itself turns too, as the copies are made from it.
  tracer->root().transform().SetRotation(rotation);
  sl::Entity& copy = sl::Engine::Get().Instantiate(tracer->root(), spawn.position(), rotation);
  // The speed lies on the local x axis and is turned into world space. A copy without a rigid body
  // is still created but gets no velocity.
  if (auto* body = copy.GetComponent<sl::RigidBody>())
    body->SetVelocity(transform().TransformDirection(glm::vec3(tracerSpeed, 0, 0)));
}

}  // namespace game
