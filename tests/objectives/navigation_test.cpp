/*
 * Checks the text and arrow that guide the player, stepping a small engine by hand and reading the
 * label and transform afterwards. The fixture wires a NavigationManager to a player, an arrow, a
 * label and one destination, and tests add waypoints to its target list before the first step. The
 * arrow follows the waypoints, while the distance is measured to the destination. The last test
 * covers the separate distance calculator and the sounds it plays through a recording audio
 * backend.
 */
#include <gtest/gtest.h>

#include "objectives/destination_distance_calculator.h"
#include "objectives/distance_text.h"
#include "objectives/navigation_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

TEST(DistanceTextTest, WholeMetresWithHalvesToEven) {
  struct Case {
    double metres;
    const char* text;
  };
  // The exact halves tell this rounding from the usual one: rounding halves up would turn 2.5 into
  // "3 m" and 0.5 into "1 m". The value 2.51 is past the half and goes up as normal.
  for (Case c : {Case{0.4, "0 m"},
                 {2.5, "2 m"},
                 {3.5, "4 m"},
                 {0.5, "0 m"},
                 {1.5, "2 m"},
                 {2.51, "3 m"},
                 {12.49, "12 m"},
                 {0, "0 m"}})
    EXPECT_EQ(MetresText(c.metres), c.text) << c.metres;
}

class NavigationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &engine.CreateEntity("Player");
    arrow = &engine.CreateEntity("Arrow");
    label = engine.CreateEntity("Distance").AddComponent<sl::Text>();
    destination = &engine.CreateEntity("Destination");
    manager = engine.CreateEntity("Nav").AddComponent<NavigationManager>();
    manager->arrow = arrow;
    manager->playerTransform = player;
    manager->disText = label;
    manager->destinationPoint = {sl::Ref<sl::Entity>(destination)};
  }
  // Waypoints join the target list in the order of the calls, and passTargerts is an index into
  // that list.
  sl::Entity& Waypoint(glm::vec3 at) {
    sl::Entity& w = engine.CreateEntity("Waypoint");
    w.transform().SetPosition(at);
    manager->targets.emplace_back(&w);
    return w;
  }
  sl::Engine engine;
  sl::Entity* player = nullptr;
  sl::Entity* arrow = nullptr;
  sl::Entity* destination = nullptr;
  sl::Text* label = nullptr;
  NavigationManager* manager = nullptr;
};

TEST_F(NavigationManagerTest, ArrowHeadingIsInThePlayersFrame) {
  Waypoint({0, 0, 10});
  struct Case {
    float player_yaw;
    float arrow_z;  // local Euler z of the arrow, 0..360
  };
  // Ahead: 180; to the player's right: 270; behind: 360 reads as 0.
  for (Case c : {Case{0, 180}, Case{-90, 270}, Case{180, 0}, Case{90, 90}}) {
    // The waypoint stays at +z and only the player turns. At yaw -90 the player faces -x, which
    // puts +z on the right, so the arrow reads 270.
    player->transform().SetEulerAngles({0, c.player_yaw, 0});
    engine.Step(kDt);
    glm::vec3 e = arrow->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3) << c.player_yaw;
    EXPECT_NEAR(e.y, 180, 1e-3) << c.player_yaw;
    // An angle of 0 can come back as slightly under 360 through rounding, which EXPECT_NEAR would
    // see as a full turn away.
    float z = e.z > 359.99f ? 0 : e.z;
    EXPECT_NEAR(z, c.arrow_z, 1e-2) << "player yaw " << c.player_yaw;
  }
  EXPECT_EQ(NavigationManager::instance.get(), manager);
}

TEST_F(NavigationManagerTest, DistanceAlwaysRefersToTheFixedDestination) {
  Waypoint({0, 0, 10});
  Waypoint({5, 0, 0});
  destination->transform().SetPosition({3.5f, 0, 0});
  engine.Step(kDt);
  EXPECT_EQ(label->text, "4 m");
  // Makes the second waypoint current. It is 5 m off, so a distance taken from it would read "5
  // m"; the destination at 2.5 m gives "2 m".
  manager->passTargerts = 1;
  destination->transform().SetPosition({0, 0, 2.5f});
  engine.Step(kDt);
  EXPECT_EQ(label->text, "2 m");
}

TEST(DestinationDistanceTest, ShowsRoundedDistanceAndPlaysItsFourSounds) {
  sl::Engine engine;
  sl::Entity& a = engine.CreateEntity("A");
  sl::Entity& b = engine.CreateEntity("B");
  b.transform().SetPosition({0, 0.4f, 0});
  auto* calc = engine.CreateEntity("Calc").AddComponent<DestinationDistanceCalculator>();
  calc->startPoint = &a;
  calc->endPoint = &b;
  calc->dis = engine.CreateEntity("Label").AddComponent<sl::RichText>();
  engine.Step(kDt);
  EXPECT_EQ(calc->dis->text, "0 m");
  EXPECT_EQ(DestinationDistanceCalculator::instance.get(), calc);

  auto* source = engine.CreateEntity("Speaker").AddComponent<sl::AudioSource>();
  source->playOnAwake = false;
  sl::AudioClip enter("enter", 1), open("open", 1), door("door", 1), bg("bg", 1);
  calc->source = source;
  calc->enterSoundEffect = &enter;
  calc->doorOpenSound = &open;
  calc->doorClip = &door;
  calc->doorOpenBG = &bg;
  // The methods are looked up by name and invoked without arguments, so the strings must match the
  // registered names exactly. Their order here is the order of the recorded shots below.
  for (const char* op : {"PlayenterSoundEffect", "DoorOpenSound", "doorOpenClip", "doorBG"})
    calc->GetClass().FindOperation(op)->invoke(*calc, {});
  auto shots = sl::AudioSystem::Of(engine).recording()->Calls(sl::AudioCall::kOneShot);
  // Stops the test on a wrong count, since the lines below index the list.
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[0].clipName, "enter");
  EXPECT_EQ(shots[1].clipName, "open");
  EXPECT_EQ(shots[2].clipName, "door");
  EXPECT_EQ(shots[3].clipName, "bg");
}

}  // namespace
}  // namespace game
