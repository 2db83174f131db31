// The three reload sound relays: each animation event plays its clip once on
// the audio source of the object tagged "WeaponSource" (found at first run),
// over what that source already plays, also when a real animator raises the
// events of a reload clip.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "combat/gatling_reloading_effect.h"
#include "combat/greanade_launcher_reload_effect.h"
#include "combat/machine_gun_reloading_effect.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "support/frames.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs one set of checks over a table of three relays, then plays a whole reload through an
// animator. The fixture makes the tagged source before the weapon, AddRelay fills the clip fields
// by their registered names, and a frame has to run before a message is sent, because the relay
// looks up its source in that frame. What was played is read back from the engine's recording
// audio backend as source path plus clip name. The animator test leaves the fixture out and builds
// its own engine, so its journal starts empty.
constexpr double kDt = 1.0 / 60;

// The type string is both the key for the class registry and the last part of the test's name.
struct Relay {
  const char* type;
  // Operation and the clip field it plays, in reload order.
  std::vector<std::pair<std::string, std::string>> events;
};

// The strings are looked up in the registry as they stand, so "lock_", "magzineUp" and the
// lower-case "down" must match the registered spelling. Two tests lean on the shape of a row: five
// events, with BulletsOut and "bulletOut" second.
const Relay kRelays[] = {
    {"GatlingReloadingEffect",
     {{"Open", "open"},
      {"BulletsOut", "bulletOut"},
      {"BulletsIn", "bulletIn"},
      {"Lock", "lock_"},
      {"Ready", "ready"}}},
    {"GreanadeLauncherReloadEffect",
     {{"Open", "open"},
      {"BulletsOut", "bulletOut"},
      {"BulletsIn", "bulletIn"},
      {"Close", "close"},
      {"Ready", "ready"}}},
    {"MachineGunReloadingEffect",
     {{"Up", "magzineUp"},
      {"BulletsOut", "bulletOut"},
      {"BulletsIn", "bulletIn"},
      {"down", "magzineDown"},
      {"Ready", "ready"}}},
};

// GoogleTest finds this through the argument's namespace and prints the type name when a case
// fails, in place of the raw bytes of the struct.
void PrintTo(const Relay& r, std::ostream* os) {
  *os << r.type;
}

// GoogleTest makes a new fixture for each case, so engine, source and audio journal start afresh
// and counts don't carry over.
class ReloadEffectTest : public ::testing::TestWithParam<Relay> {
 protected:
  void SetUp() override {
    sl::Entity& holder = engine.CreateEntity("WeaponSound");
    holder.SetTag("WeaponSource");
    weaponSource = holder.AddComponent<sl::AudioSource>();
    // With no start of its own, the one kPlay counted in the overlap test is the Play() called
    // there.
    weaponSource->playOnAwake = false;
  }
  // The engine's assets take ownership and the caller gets a plain pointer. The cast holds because
  // the object was made as an AudioClip just here. One second far outlasts the frames these tests
  // run between events, so earlier one-shots still count as playing.
  sl::AudioClip* Clip(const std::string& name, double length = 1.0) {
    return static_cast<sl::AudioClip*>(
        engine.assets().Add(std::make_unique<sl::AudioClip>(name, length)));
  }
  // The relay of `relay.type` on a weapon object, each clip field given a clip
  // named after its field, set through the registered names.
  sl::Component& AddRelay(const Relay& relay, sl::Entity& weapon) {
    const sl::ClassInfo* type = sl::ClassRegistry::Get().Find(relay.type);
    EXPECT_NE(type, nullptr) << relay.type;
    sl::Component* c = weapon.AddComponent(*type);
    // Checks the row against the registered class while it fills the fields, so a renamed field or
    // operation is reported by name here and not as a missing sound later.
    for (const auto& [operation, field] : relay.events) {
      const sl::FieldInfo* f = type->FindField(field);
      EXPECT_NE(f, nullptr) << relay.type << "." << field;
      // The clip is named, for example, "GatlingReloadingEffect.open", which ties a journal entry
      // to one field of one relay. A field that isn't found is reported and skipped, so the rest
      // of the row is still checked.
      if (f) f->set(*c, sl::AssetLink{Clip(std::string(relay.type) + "." + field)});
      EXPECT_NE(type->FindOperation(operation), nullptr) << relay.type << "." << operation;
    }
    // Handed back as the base type, since the concrete class is known only by its name at run
    // time.
    return *c;
  }
  // Joins path and clip in the order the calls were recorded, as in "WeaponSound
  // GatlingReloadingEffect.open", so one comparison covers source, clip and order.
  std::vector<std::string> OneShots() const {
    std::vector<std::string> out;
    for (const auto& e : recording().Calls(sl::AudioCall::kOneShot))
      out.push_back(e.sourcePath + " " + e.clipName);
    return out;
  }
  sl::RecordingAudioBackend& recording() const {
    // The cast lets const helpers such as OneShots() reach the audio system, which is asked for
    // through a non-const engine.
    return *sl::AudioSystem::Of(const_cast<sl::Engine&>(engine)).recording();
  }

  sl::Engine engine;
  sl::AudioSource* weaponSource = nullptr;
};

TEST_P(ReloadEffectTest, EachEventPlaysItsClipOnceOnTheWeaponSource) {
  const Relay& relay = GetParam();
  sl::Entity& weapon = engine.CreateEntity("Weapon");
  // A source on the relay's own object is not the one it plays on.
  auto* own = weapon.AddComponent<sl::AudioSource>();
  own->playOnAwake = false;
  AddRelay(relay, weapon);
  // The relay finds its source in this frame, so it comes before the first message.
  engine.Step(kDt);

  // Built in the same loop that sends the messages, so the expected order is the order of the row.
  std::vector<std::string> expected;
  for (const auto& [operation, field] : relay.events) {
    EXPECT_TRUE(weapon.SendMessage(operation)) << operation;
    expected.push_back("WeaponSound " + std::string(relay.type) + "." + field);
  }
  // The lists must match in length and order, so a clip played twice fails as well as a missing
  // one.
  EXPECT_THAT(OneShots(), ElementsAreArray(expected));
  EXPECT_EQ(own->playingOneShots(), 0);
  // No frame runs between the five messages, so no game time passes and all five one-second clips
  // are still sounding.
  EXPECT_EQ(weaponSource->playingOneShots(), 5) << "each clip overlaps the ones before";
}

TEST_P(ReloadEffectTest, OneShotsOverlapWhatTheSourcePlaysAndLeaveItsClip) {
  const Relay& relay = GetParam();
  // A looping clip under the one-shots stands for whatever the source is busy with when a reload
  // starts.
  weaponSource->clip = Clip("idle_hum", 3);
  weaponSource->loop = true;
  weaponSource->Play();
  sl::Entity& weapon = engine.CreateEntity("Weapon");
  AddRelay(relay, weapon);
  engine.Step(kDt);

  weapon.SendMessage(relay.events.front().first);
  // The two events are one frame apart, so the first clip, one second long, still plays when the
  // second starts.
  engine.Step(kDt);
  weapon.SendMessage(relay.events.back().first);
  EXPECT_TRUE(weaponSource->isPlaying());
  EXPECT_EQ(weaponSource->clip->name(), "idle_hum");
  EXPECT_EQ(weaponSource->playingOneShots(), 2);
  EXPECT_EQ(recording().Count(sl::AudioCall::kStop), 0u);
  // The one play is the Play() at the top of the test. A relay that swapped the source's clip and
  // started it would add a second, and would also change the clip name checked above.
  EXPECT_EQ(recording().Count(sl::AudioCall::kPlay), 1u);
}

TEST_P(ReloadEffectTest, SourceIsTheOneTaggedWhenFirstRun) {
  const Relay& relay = GetParam();
  sl::Entity& weapon = engine.CreateEntity("Weapon");
  sl::Component& c = AddRelay(relay, weapon);
  const sl::FieldInfo* source = c.GetClass().FindField("source");
  // An assertion that ends the test, because the pointer is used on the next line.
  ASSERT_NE(source, nullptr);
  // The field is read through the class info and compared as a Value holding a null link, as the
  // concrete type isn't known here.
  EXPECT_EQ(source->get(c), sl::Value(sl::ComponentLink{nullptr})) << "not before it first runs";
  engine.Step(kDt);
  EXPECT_EQ(source->get(c), sl::Value(sl::ComponentLink{weaponSource}));

  // A later tag change does not move it: the source is found once.
  weaponSource->entity().SetTag("Untagged");
  sl::Entity& other = engine.CreateEntity("OtherSound");
  other.SetTag("WeaponSource");
  // Now another source carries the tag. A relay that searched at every event would play there, and
  // the path would read "OtherSound".
  other.AddComponent<sl::AudioSource>()->playOnAwake = false;
  engine.Step(kDt);
  // Entry 1 is BulletsOut in all three rows, which is why the expected clip can be written as
  // ".bulletOut".
  weapon.SendMessage(relay.events[1].first);
  EXPECT_THAT(OneShots(), ElementsAre("WeaponSound " + std::string(relay.type) + ".bulletOut"));
}

// The generator ends the case names with the relay's type. GoogleTest wants such names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Relays, ReloadEffectTest, ::testing::ValuesIn(kRelays),
                         [](const auto& info) { return std::string(info.param.type); });

// A gatling reload clip raising its five events, as the weapon's animator does.
const char* const kGatlingReload = R"({
  "parameters": [{"name": "Reload", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "gatling_idle", "length": 1, "loop": true,
     "transitions": [{"to": "Reload", "conditions": [{"parameter": "Reload"}]}]},
    {"name": "Reload", "clip": "gatling_reload", "length": 2,
     "events": [{"time": 0.2, "operation": "Open"},
                {"time": 0.6, "operation": "BulletsOut"},
                {"time": 1.0, "operation": "BulletsIn"},
                {"time": 1.4, "operation": "Lock"},
                {"time": 1.8, "operation": "Ready"}],
     "transitions": [{"to": "Idle", "exitTime": 1}]}
  ]
})";

TEST(GatlingReloadAnimationTest, AnimatorEventsPlayTheFiveClipsInOrderAtTheirTimes) {
  sl::Engine engine;
  sl::Entity& holder = engine.CreateEntity("Player");
  // As a child of "Player" the source is journaled under the path "Player/WeaponSound", and the
  // tag has to be found below the top level.
  sl::Entity& sound = holder.AddChild(std::make_unique<sl::Entity>("WeaponSound"));
  sound.SetTag("WeaponSource");
  auto* source = sound.AddComponent<sl::AudioSource>();
  source->playOnAwake = false;

  auto controller =
      sl::AnimatorController::FromJson("GatlingReload", nlohmann::json::parse(kGatlingReload));
  // Owns the clips for the whole test. The relay's fields point at the clips themselves, so growth
  // of the vector doesn't move them.
  std::vector<std::unique_ptr<sl::AudioClip>> clips;
  auto clip = [&](const char* name) {
    // At 0.3 s a clip ends before the next event, 0.4 s later.
    clips.push_back(std::make_unique<sl::AudioClip>(name, 0.3));
    return clips.back().get();
  };
  sl::Entity& gun = engine.CreateEntity("GatlingGun");
  auto* relay = gun.AddComponent<GatlingReloadingEffect>();
  relay->open = clip("g_open");
  relay->bulletOut = clip("g_out");
  relay->bulletIn = clip("g_in");
  relay->lock_ = clip("g_lock");
  relay->ready = clip("g_ready");
  auto* animator = gun.AddComponent<sl::Animator>();
  animator->controller = controller.get();

  // Half a second in Idle gives the relay its first frame and shows that the looping idle clip
  // raises no sound.
  sl::test::StepFrames(engine, 30, kDt);
  auto* recording = sl::AudioSystem::Of(engine).recording();
  EXPECT_EQ(recording->Count(sl::AudioCall::kOneShot), 0u) << "nothing before the reload";

  animator->SetTrigger("Reload");
  // Taken before the trigger is acted on, so the times below include the frame it takes to enter
  // the reload state.
  const double started = engine.time().time;
  // 150 frames are 2.5 s: enough for the 2 s reload clip, the return to Idle at its end, and the
  // last sound, which ends at about 1.8 + 0.3 = 2.1 s.
  sl::test::StepFrames(engine, 150, kDt);
  EXPECT_EQ(animator->currentStateName(), "Idle");

  std::vector<std::string> heard;
  std::vector<double> at;
  for (const auto& e : recording->Calls(sl::AudioCall::kOneShot)) {
    heard.push_back(e.sourcePath + " " + e.clipName);
    at.push_back(e.gameTime - started);
  }
  EXPECT_THAT(heard, ElementsAre("Player/WeaponSound g_open", "Player/WeaponSound g_out",
                                 "Player/WeaponSound g_in", "Player/WeaponSound g_lock",
                                 "Player/WeaponSound g_ready"));
  // With five entries, i runs from 0 to 4 and the expected times are 0.2, 0.6, 1.0, 1.4 and 1.8 s,
  // each with two frames of slack.
  ASSERT_EQ(at.size(), 5u);
  // The reload state is entered one frame after the trigger; each event then
  // lands in the frame that passes its clip time.
  for (std::size_t i = 0; i < at.size(); ++i)
    EXPECT_NEAR(at[i], 0.2 + 0.4 * static_cast<double>(i), 2 * kDt) << i;
  EXPECT_EQ(source->playingOneShots(), 0) << "each 0.3 s clip has played out";

  // A second reload plays the five again.
  animator->SetTrigger("Reload");
  sl::test::StepFrames(engine, 150, kDt);
  // The journal is never cleared, so the counts add up: five from each reload, and "g_lock" once
  // in each.
  EXPECT_EQ(recording->Count(sl::AudioCall::kOneShot), 10u);
  EXPECT_EQ(recording->Count(sl::AudioCall::kOneShot, "g_lock"), 2u);
}

}  // namespace
}  // namespace game
