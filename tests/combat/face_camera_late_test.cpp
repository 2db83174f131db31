// FaceCamera_Late turns its object, after the frame's movement, to show the
// camera the same face, tilted as the camera is; it takes the main camera
// when none is set, and again once its camera is gone.

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "combat/face_camera_late.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;
using Axis = FaceCamera_Late::Axis;

::testing::AssertionResult Near(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
  // The vectors match when all three components differ by less than eps; otherwise both are
  // printed in full.
  if (glm::all(glm::epsilonEqual(got, want, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

// Moves the camera and the billboard in the per-frame hooks, as a player and
// its weapon would, before the late hooks.
class CombatTestMover : public sl::Behaviour {
  SL_COMPONENT(CombatTestMover, sl::Behaviour)
  sl::Ref<sl::Entity> camera;
  sl::Ref<sl::Entity> billboard;
  glm::vec3 cameraEuler{0};
  glm::vec3 billboardPosition{0};
  void Update() override {
    camera->transform().SetEulerAngles(cameraEuler);
    billboard->transform().SetPosition(billboardPosition);
    // Written again every frame, so the facing has to be worked out afresh from the camera. One
    // built on the billboard's previous rotation would come out wrong.
    billboard->transform().SetEulerAngles({13, 57, 91});  // an arbitrary stale pose
  }
};
SL_DEFINE_COMPONENT(CombatTestMover, sl::Behaviour) {}

class FaceCameraTest : public ::testing::Test {
 protected:
  // Several cameras may carry the tag at once, under different names, which the tests use to see
  // which of them is picked.
  sl::Camera& MainCamera(const char* name = "Camera") {
    sl::Entity& e = engine.CreateEntity(name);
    e.SetTag("MainCamera");
    return *e.AddComponent<sl::Camera>();
  }
  // The billboard looks for its camera on creation, so whether MainCamera() is called before or
  // after this decides whether it starts with one.
  FaceCamera_Late& Billboard() {
    return *engine.CreateEntity("Flash").AddComponent<FaceCamera_Late>();
  }
  void Frames(int n) { sl::test::StepFrames(engine, n, kDt); }

  sl::Engine engine;
};

// The expected directions are given relative to the camera. Multiplying them by the camera's
// rotation gives the world directions, so one row serves for every camera pose.
struct Facing {
  Axis axis;
  bool reverseFace;
  glm::vec3 forward;  // the object's, in the camera's frame
  glm::vec3 up;
};

void PrintTo(const Facing& f, std::ostream* os) {
  *os << "axis " << f.axis << (f.reverseFace ? " reversed" : "");
}

class FaceCameraFacingTest : public FaceCameraTest, public ::testing::WithParamInterface<Facing> {};

TEST_P(FaceCameraFacingTest, FacesTheCameraAfterTheFramesMovement) {
  const Facing& f = GetParam();
  sl::Camera& camera = MainCamera();
  FaceCamera_Late& billboard = Billboard();
  billboard.axis = f.axis;
  billboard.reverseFace = f.reverseFace;
  auto* mover = engine.CreateEntity("Mover").AddComponent<CombatTestMover>();
  mover->camera = &camera.entity();
  mover->billboard = &billboard.entity();
  // The billboard stands off to the side, yet the expected facing uses the camera's rotation
  // alone: it turns parallel to the view, not towards the camera's position.
  mover->billboardPosition = {4, -2, 9};
  // The first pose leaves the camera unturned, so the table's vectors apply as they are; the other
  // two combine all three angles, so an ignored tilt would show in the up vector.
  for (glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(20, 35, 10), glm::vec3(-50, 200, -30)}) {
    mover->cameraEuler = euler;
    Frames(1);
    // Read after the step, because the mover sets the camera's rotation during that same frame.
    const glm::quat r = camera.transform().rotation();
    const sl::Transform& t = billboard.transform();
    EXPECT_TRUE(Near(t.forward(), r * f.forward)) << euler.x << " " << euler.y << " " << euler.z;
    EXPECT_TRUE(Near(t.up(), r * f.up)) << euler.x << " " << euler.y << " " << euler.z;
    EXPECT_TRUE(Near(t.position(), {4, -2, 9})) << "turning does not move it";
  }
}

// The axis picks which way the object's up points on the camera's screen, and reverseFace flips
// forward from (0, 0, -1) to (0, 0, 1) while leaving up as it was.
INSTANTIATE_TEST_SUITE_P(
    Axes, FaceCameraFacingTest,
    ::testing::Values(Facing{FaceCamera_Late::up, false, {0, 0, -1}, {0, 1, 0}},
                      // Upside down relative to the camera.
                      Facing{FaceCamera_Late::down, false, {0, 0, -1}, {0, -1, 0}},
                      Facing{FaceCamera_Late::left, false, {0, 0, -1}, {-1, 0, 0}},
                      Facing{FaceCamera_Late::right, false, {0, 0, -1}, {1, 0, 0}},
                      Facing{FaceCamera_Late::up, true, {0, 0, 1}, {0, 1, 0}},
                      Facing{FaceCamera_Late::down, true, {0, 0, 1}, {0, -1, 0}}));

TEST_F(FaceCameraTest, TakesTheMainCameraWhenCreated) {
  // This camera has the tag and was created first, but is disabled, so it must be passed over.
  MainCamera("Off").SetEnabled(false);
  sl::Camera& camera = MainCamera();
  FaceCamera_Late& billboard = Billboard();
  EXPECT_EQ(billboard.referenceCamera.get(), &camera);
}

// Finding a camera takes up a whole frame: the first finds none, the second stores the new one
// without turning, and the third turns.
TEST_F(FaceCameraTest, WithoutACameraItTakesTheMainOneAndTurnsFromTheNextFrame) {
  FaceCamera_Late& billboard = Billboard();
  Frames(1);
  EXPECT_FALSE(billboard.referenceCamera);
  sl::Camera& camera = MainCamera();
  // Turned by 90 degrees, the camera looks along +x, so a billboard facing it ends up with its
  // forward along (-1, 0, 0).
  camera.transform().SetEulerAngles({0, 90, 0});
  Frames(1);
  EXPECT_EQ(billboard.referenceCamera.get(), &camera);
  EXPECT_TRUE(Near(billboard.transform().forward(), {0, 0, 1})) << "not turned in that frame";
  Frames(1);
  EXPECT_TRUE(Near(billboard.transform().forward(), {-1, 0, 0}));
}

// While the first camera lives, the second is ignored although it has the tag too, and the
// billboard keeps the unturned camera's facing of (0, 0, -1).
TEST_F(FaceCameraTest, ADestroyedCameraIsReplacedByTheMainCameraOnTheNextFrame) {
  sl::Camera& first = MainCamera("First");
  FaceCamera_Late& billboard = Billboard();
  billboard.referenceCamera = &first;
  sl::Camera& second = MainCamera("Second");
  second.transform().SetEulerAngles({0, 90, 0});
  Frames(1);
  EXPECT_TRUE(Near(billboard.transform().forward(), {0, 0, -1}));
  engine.Destroy(first.entity());
  // Destruction waits for the end of the frame, so in this one the billboard still follows the
  // first camera. The next frame finds the reference empty and takes the second, and the one after
  // that turns.
  Frames(1);  // the camera goes at the end of this frame
  Frames(1);
  EXPECT_EQ(billboard.referenceCamera.get(), &second);
  EXPECT_TRUE(Near(billboard.transform().forward(), {0, 0, -1})) << "picked up, not yet turned";
  Frames(1);
  EXPECT_TRUE(Near(billboard.transform().forward(), {-1, 0, 0}));
}

// GetAxis turns a number into a vector without a camera or a frame. The numbers 0 to 5 have a
// direction of their own; 6, -1 and 42 fall back to up.
TEST(FaceCameraAxisTest, GetAxisGivesTheUnitVectorAndUpOutsideTheEnumeration) {
  sl::Engine engine;
  auto& billboard = *engine.CreateEntity("Flash").AddComponent<FaceCamera_Late>();
  const struct {
    int axis;
    glm::vec3 want;
  } cases[] = {{0, {0, 1, 0}},  {1, {0, -1, 0}}, {2, {-1, 0, 0}}, {3, {1, 0, 0}}, {4, {0, 0, 1}},
               {5, {0, 0, -1}}, {6, {0, 1, 0}},  {-1, {0, 1, 0}}, {42, {0, 1, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(billboard.GetAxis(static_cast<Axis>(c.axis)), c.want) << c.axis;
}

}  // namespace
}  // namespace game
