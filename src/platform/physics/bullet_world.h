#pragma once
// The Bullet objects behind one PhysicsWorld, in the order they must be made.

#include <btBulletDynamicsCommon.h>

namespace sl {

struct BulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace sl
