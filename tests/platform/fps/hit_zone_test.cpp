// Where a bullet's damage-handler step delivers: the hit zone on the hit
// collider's object, else the damage handler of that object or a parent; and
// a damage mode sending both ways gives each receiver the hit once.

#include <cctype>
#include <ostream>
#include <string>

#include "platform/fps/explosion.h"
#include "platform/fps/hit_zone.h"
#include "shooting_range.h"

namespace sl::range_test {
namespace {

// A part that counts double, through the handler above it; it answers the
// "Damage" message too, as a package's hit box does.
class DoublingZone : public HitZone {
  SL_COMPONENT(DoublingZone, HitZone)
  int takes = 0;
  int messages = 0;
  void Damage(float amount) {
    ++messages;
    Pass(amount);
  }
  void TakeHit(const DamageInfo& info) override {
    ++takes;
    Pass(info.amount);
  }

 private:
  void Pass(float amount) {
    if (DamageHandler* h = entity().parent()->GetComponent<DamageHandler>()) h->Damage(2 * amount);
  }
};
SL_DEFINE_COMPONENT(DoublingZone, HitZone) {
  b.Operation("Damage", &DoublingZone::Damage);
}

enum class Zone { kNone, kFramework, kDoubling, kDisabledDoubling };

struct ZoneCase {
  const char* name;
  DamageMode mode;
  const char* method;
  Zone zone;
  float health;  // the handler's, after one round of 10 from 100
  int takes;     // the doubling zone's handler-step deliveries
  int messages;  // and messages
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
  *os << c.name;
}

const ZoneCase kZoneCases[] = {
    {"no zone: the parent's handler", DamageMode::kDamageHandler, "Damage", Zone::kNone, 90, 0, 0},
    {"the framework's zone passes the hit on", DamageMode::kDamageHandler, "Damage",
     Zone::kFramework, 90, 0, 0},
    {"a package's zone weighs the hit", DamageMode::kDamageHandler, "Damage", Zone::kDoubling, 80,
     1, 0},
    {"a disabled zone: the handler", DamageMode::kDamageHandler, "Damage", Zone::kDisabledDoubling,
     90, 0, 0},
    {"by message only", DamageMode::kMessage, "Damage", Zone::kDoubling, 80, 0, 1},
    {"both ways, the zone answering the message: once", DamageMode::kBoth, "Damage",
     Zone::kDoubling, 80, 0, 1},
    {"both ways, a message the zone does not answer", DamageMode::kBoth, "Hurt", Zone::kDoubling,
     80, 1, 0},
    {"no delivery", DamageMode::kNone, "Damage", Zone::kDoubling, 100, 0, 0},
};

class HitZoneTest : public ShootingRange, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(HitZoneTest, TheHandlerStepGoesThroughTheZoneOnTheHitObject) {
  const ZoneCase& c = GetParam();
  bulletSettings().damage = 10;
  bulletSettings().damageMode = c.mode;
  bulletSettings().damageMethodName = c.method;
  Entity& soldier = engine.CreateEntity("Soldier");
  soldier.SetActive(false);
  auto* handler = soldier.AddComponent<DamageHandler>();
  Entity& chest = engine.CreateEntity("Chest", &soldier);
  chest.transform().SetPosition({0, kEye.y, 10});
  chest.AddComponent<SphereCollider>();
  DoublingZone* doubling = nullptr;
  if (c.zone == Zone::kFramework) chest.AddComponent<HitZone>();
  if (c.zone == Zone::kDoubling || c.zone == Zone::kDisabledDoubling) {
    doubling = chest.AddComponent<DoublingZone>();
    doubling->SetEnabled(c.zone == Zone::kDoubling);
  }
  soldier.SetActive(true);
  Build();
  rifle->TryShoot(engine.time().time);
  EXPECT_FLOAT_EQ(handler->health, c.health);
  if (doubling) {
    EXPECT_EQ(doubling->takes, c.takes);
    EXPECT_EQ(doubling->messages, c.messages);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HitZoneTest, ::testing::ValuesIn(kZoneCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(ShootingRange, BothWaysAHandlerOnTheHitObjectThatAnswersTheMessageIsHurtOnce) {
  bulletSettings().damage = 7;
  bulletSettings().damageMode = DamageMode::kBoth;
  bulletSettings().damageMethodName = "Damage";
  Entity& dummy = Dummy("Dummy", 0, 10);
  Build();
  rifle->TryShoot(engine.time().time);
  EXPECT_FLOAT_EQ(dummy.GetComponent<DamageHandler>()->health, 93);
}

// --- explosion listeners ---

struct Heard {
  static inline int blasts = 0;
  static inline float healthAtBlast = -1;
  static inline std::string name;
  static void Listen(Explosion& blast) {
    ++blasts;
    name = blast.entity().name();
    // The listener stays for the whole test program: other blasts find no crate.
    if (Entity* crate = Engine::Get().FindByName("Crate"))
      if (auto* handler = crate->GetComponent<DamageHandler>()) healthAtBlast = handler->health;
  }
};

TEST_F(ShootingRange, ExplosionListenersHearEachBlastOnceAfterItsDamage) {
  Heard::blasts = 0;
  Explosion::AddListener(&Heard::Listen);
  Explosion::AddListener(&Heard::Listen);  // once is enough
  Dummy("Crate", 0, 3);
  Entity& e = engine.CreateEntity("Blast");
  e.SetActive(false);
  e.transform().SetPosition({0, 1.5f, 2});
  auto* blast = e.AddComponent<Explosion>();
  blast->radius = 4;
  blast->damage = 40;
  e.SetActive(true);
  Frames(1);
  EXPECT_EQ(Heard::blasts, 1);
  EXPECT_EQ(Heard::name, "Blast");
  EXPECT_LT(Heard::healthAtBlast, 100) << "the damage was dealt first";
  blast->Explode();
  EXPECT_EQ(Heard::blasts, 2);
}

}  // namespace
}  // namespace sl::range_test
