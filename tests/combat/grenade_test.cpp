// Hand grenades: the HUD's grenade button with its stock, lock and refill, the
// throw sequence on the input component, the destroyers, the throw sound
// relay, and a thrown grenade that lands and blows up beside a dummy.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "audio/game_play_sound_handler.h"
#include "combat/game_explosion.h"
#include "combat/granade_controller.h"
#include "combat/grenade_destroyer.h"
#include "combat/grenade_destroyer_.h"
#include "combat/grenade_sound_handler.h"
#include "platform/audio/audio_system.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/grenade.h"
#include "platform/fps/object_pool.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/text.h"
#include "profile/profile_keys.h"
#include "support/gameplay_sounds.h"
#include "weapon_level_fixture.h"

namespace game {
namespace {

using testing::kDt;
using testing::WeaponLevel;

// Drives the grenade button, its refill, the weapon switch and the explosion by stepping the
// engine frame by frame and checking both sides of each deadline. BuildHud writes the profile,
// builds the level, wires the HUD and clears the log; a click then calls the controller, which
// takes a grenade from the stored stock and starts the throw. Stock, label, bar, wielded weapon
// and log lines are read back between steps. The destroyer and sound relay tests use a bare engine
// of their own, without the level.
const glm::vec4 kTint{0.2f, 0.4f, 0.6f, 1};
// Frames of game time: 0.5 s per refill wait, 21 waits, and 2.5 s of throw.
constexpr int kWaitFrames = 30;
// 21 waits of 30 frames make 630 frames, or 10.5 s, counted from the click that threw.
constexpr int kRefillFrames = 21 * kWaitFrames;
// Also counted from the click, so it includes the first 30 frames, before the grenade leaves the
// hand.
constexpr int kThrowFrames = 150;

class GrenadeHudTest : public WeaponLevel {
 protected:
  // Slot two is stored here, in the constructor, so that it is in the profile before a test calls
  // Build().
  GrenadeHudTest() { store.WriteText(keys::kWeaponTwo, "4AssaultRifle"); }

  // The level with `stock` grenades in the profile, then the grenade HUD.
  void BuildHud(int stock, bool tapToFire = false) {
    // The profile must be filled before Build() and before the HUD comes to life; a test sees the
    // stock it asked for only in that order.
    store.WriteInt(keys::kGrenadeCounter, stock);
    // The stored flag is the reverse of the parameter: tapToFire = true writes 0, and the
    // controller then reports isAutoFire as false.
    store.WriteInt(keys::kIsAutoFire, tapToFire ? 0 : 1);
    Build();
    SettleSwitch();
    sl::Entity& hud = engine.CreateEntity("GrenadeHud");
    // The HUD stays inactive while it is wired, so the controller first comes to life at
    // SetActive(true), with its fields and the button's listener in place.
    hud.SetActive(false);
    sl::Entity& button = engine.CreateEntity("BtnGrenade", &hud);
    grenadeButton = button.AddComponent<sl::Button>();
    tint = button.AddComponent<sl::Image>();
    tint->color = kTint;
    sl::Entity& holder = engine.CreateEntity("Holder", &button);
    sl::Entity& iconObject = engine.CreateEntity("Icon", &holder);
    // Hidden at first, so that a test can tell that a throw shows it.
    iconObject.SetActive(false);
    grenadeIcon = iconObject.AddComponent<sl::Image>();
    grenadeIcon->sprite = &grenadeSprite;
    progress = engine.CreateEntity("Progress", &hud).AddComponent<sl::Image>();
    quantity = engine.CreateEntity("Quantity", &hud).AddComponent<sl::Text>();
    controller = hud.AddComponent<GranadeController>();
    controller->btnGrenade = &button;
    controller->progressBar = progress;
    controller->nogrenadeSprite = &noGrenade;
    controller->btnFire = btnFire;
    controller->grenadeQuantity = quantity;
    // The listener is bound by method name, so this string must match the controller's method
    // exactly, odd spelling included.
    grenadeButton->onClick.Add(hud, GranadeController::StaticClass(), "ThrowGrande");
    hud.SetActive(true);
    engine.Step(kDt);
    // Drops what was logged during the setup, so LogCount in the tests counts only lines written
    // after BuildHud.
    engine.log().ClearLines();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // The lock is the button component being disabled; its object stays active and visible.
  bool Locked() const { return !grenadeButton->enabled(); }
  // Finds the weapon by name whether or not it is wielded, so a test can read its ammo or change
  // its settings before the throw.
  sl::Weapon& GrenadeWeapon() { return *set->WeaponAt(IndexOf("5GrenadeThrow")); }

  // The icon and the controller are given the addresses of these two sprites, so they are members
  // and not locals of BuildHud.
  sl::Sprite grenadeSprite{"Grenade", {4, 4}};
  sl::Sprite noGrenade{"NoGrenade", {4, 4}};
  sl::Button* grenadeButton = nullptr;
  sl::Image* tint = nullptr;
  sl::Image* grenadeIcon = nullptr;
  sl::Image* progress = nullptr;
  sl::Text* quantity = nullptr;
  GranadeController* controller = nullptr;
};

struct StockCase {
  int stock;
  const char* label;
  bool locked;
};

// GoogleTest prints a parameter with this operator, so a failure names the stock and not raw
// bytes.
std::ostream& operator<<(std::ostream& out, const StockCase& c) {
  return out << "stock " << c.stock;
}

class GrenadeStockTest : public GrenadeHudTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(GrenadeStockTest, LevelStartShowsTheStockAndLocksTheButtonWithoutGrenades) {
  BuildHud(GetParam().stock);
  EXPECT_EQ(GranadeController::instance.get(), controller);
  EXPECT_EQ(quantity->text, GetParam().label);
  EXPECT_EQ(Locked(), GetParam().locked);
  // Click() returns whether the button took the press, and a press that is taken throws at once.
  // The label and the lock are therefore checked above, while the stock is still the starting one.
  EXPECT_EQ(grenadeButton->Click(), !GetParam().locked);
  if (GetParam().locked) {
    EXPECT_EQ(grenadeIcon->sprite, &noGrenade);
    EXPECT_FLOAT_EQ(grenadeIcon->fillAmount(), 0);
    EXPECT_EQ(store.ReadInt(keys::kGrenadeCounter), 0);
  } else {
    EXPECT_EQ(store.ReadInt(keys::kGrenadeCounter), GetParam().stock - 1) << "the click threw";
  }
}

INSTANTIATE_TEST_SUITE_P(Stocks, GrenadeStockTest,
                         ::testing::Values(StockCase{3, "3个剩余", false},
                                           StockCase{1, "1个剩余", false},
                                           StockCase{0, "0个剩余", true}));

TEST_F(GrenadeHudTest, AThrowTakesAGrenadeAndLocksTheButtonFor21WaitsOfRefill) {
  BuildHud(3);
  ASSERT_TRUE(grenadeButton->Click());
  EXPECT_EQ(store.ReadInt(keys::kGrenadeCounter), 2);
  EXPECT_EQ(quantity->text, "2个剩余");
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(grenadeButton->Click()) << "no second throw while it refills";
  EXPECT_EQ(tint->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f)) << "half transparent, same tint";
  EXPECT_FLOAT_EQ(progress->fillAmount(), 0);
  EXPECT_TRUE(grenadeIcon->entity().activeSelf());
  // The bar after each wait: 0.005 times the triangular numbers.
  for (float expected : {0.0f, 0.005f, 0.015f, 0.03f, 0.05f}) {
    Frames(kWaitFrames);
    EXPECT_NEAR(progress->fillAmount(), expected, 1e-5f);
  }
  // 150 frames have passed, so this runs 630 - 150 - 1 = 479 more and stops at frame 629, one
  // before the unlock.
  Frames(kRefillFrames - 5 * kWaitFrames - 1);
  EXPECT_TRUE(Locked()) << "one frame short of 10.5 s";
  // After 20 waits the bar has 0.005 * (1 + 2 + ... + 19) = 0.005 * 190 = 0.95.
  EXPECT_NEAR(progress->fillAmount(), 0.95f, 1e-4f);
  Frames(1);
  EXPECT_FALSE(Locked());
  // By the same sum the 21st wait would give 0.005 * 210 = 1.05; the full bar must read exactly 1.
  EXPECT_FLOAT_EQ(progress->fillAmount(), 1);
  EXPECT_EQ(tint->color, kTint);
  ASSERT_TRUE(grenadeButton->Click());
  EXPECT_EQ(quantity->text, "1个剩余");
}

TEST_F(GrenadeHudTest, TheLastGrenadeLeavesTheButtonLockedWithoutRefill) {
  BuildHud(1);
  ASSERT_TRUE(grenadeButton->Click());
  EXPECT_EQ(quantity->text, "0个剩余");
  EXPECT_EQ(store.ReadInt(keys::kGrenadeCounter), 0);
  EXPECT_FLOAT_EQ(grenadeIcon->fillAmount(), 0);
  EXPECT_EQ(controller->runningSequences(), 0u) << "no refill starts";
  // 1260 frames, twice a full refill, so a refill that started late would show too.
  Frames(2 * kRefillFrames);
  EXPECT_TRUE(Locked());
  EXPECT_FLOAT_EQ(progress->fillAmount(), 0);
  controller->ThrowGrande();  // not through the button: the stock is the limit
  EXPECT_EQ(store.ReadInt(keys::kGrenadeCounter), 0) << "never below 0";
  EXPECT_EQ(quantity->text, "0个剩余");
}

TEST_F(GrenadeHudTest, InTapToFireTheFireButtonComesBack2Point5SecondsLater) {
  BuildHud(3, true);
  ASSERT_TRUE(btnFire->activeSelf());
  ASSERT_TRUE(grenadeButton->Click());
  EXPECT_FALSE(controller->isAutoFire);
  EXPECT_FALSE(btnFire->activeSelf()) << "hidden at once";
  // Frame 149 after the click is the last with the button hidden; the single step below reaches
  // 2.5 s.
  Frames(kThrowFrames - 1);
  EXPECT_FALSE(btnFire->activeSelf());
  Frames(1);
  EXPECT_TRUE(btnFire->activeSelf());
}

TEST_F(GrenadeHudTest, InAutomaticFireTheHiddenFireButtonStaysHidden) {
  BuildHud(3);
  ASSERT_FALSE(btnFire->activeSelf());
  ASSERT_TRUE(grenadeButton->Click());
  EXPECT_TRUE(controller->isAutoFire);
  Frames(2 * kThrowFrames);
  EXPECT_FALSE(btnFire->activeSelf());
  // Shows that the throw did run to its end, so the fire button is hidden by the mode and not by
  // an unfinished sequence.
  EXPECT_EQ(LogCount("Switched"), 1u);
}

TEST_F(GrenadeHudTest, TheThrowWieldsTheGrenadeAttacksAndGivesBackSlotTwosWeapon) {
  BuildHud(3);
  // Changes away from the weapon the level starts with; otherwise giving back the first weapon and
  // giving back slot two's would look the same.
  switching->BtnOnWeapon2EquipClick();
  SettleSwitch();
  ASSERT_EQ(Wielded(), "4AssaultRifle");
  // The round count is the sign of the throw: it must hold through frame 29 and drop by one at
  // frame 30.
  const int rounds = GrenadeWeapon().ammo;
  ASSERT_TRUE(grenadeButton->Click());
  EXPECT_EQ(input->weaponBeforeThrow, "4AssaultRifle");
  EXPECT_EQ(LogCount("Current wapon Name 4AssaultRifle"), 1u);
  Frames(kWaitFrames - 1);
  EXPECT_EQ(Wielded(), "5GrenadeThrow");
  EXPECT_EQ(GrenadeWeapon().ammo, rounds) << "not thrown before 0.5 s";
  Frames(1);
  EXPECT_EQ(GrenadeWeapon().ammo, rounds - 1) << "the attack threw";
  // 30 frames are done, so 150 - 30 - 1 = 119 more lead to frame 149, just before the weapon is
  // given back.
  Frames(kThrowFrames - kWaitFrames - 1);
  EXPECT_EQ(LogCount("Switched"), 0u);
  Frames(1);
  EXPECT_EQ(LogCount("Switched"), 1u);
  SettleSwitch();
  EXPECT_EQ(Wielded(), "4AssaultRifle") << "slot two's weapon, not the level's first";
  EXPECT_EQ(starts.back(), "4AssaultRifle");
}

// --- removal of grenade objects ---

template <class Destroyer>
int FramesUntilGone(sl::Engine& engine) {
  sl::Entity& grenade = engine.CreateEntity("Grenade");
  grenade.AddComponent<Destroyer>();
  // The reference turns false once the entity is destroyed, so it can be tested after the step
  // that removes it, when the plain reference no longer may be used.
  const sl::Ref<sl::Entity> ref(&grenade);
  for (int i = 1; i <= 400; ++i) {
    engine.Step(kDt);
    if (!ref) return i;
  }
  // -1 means the grenade was still there after 400 frames, well past the 211 expected, so a
  // destroyer that never acts fails the test instead of hanging it.
  return -1;
}

TEST(GrenadeDestroyerTest, BothRemoveTheGrenade3Point5SecondsAfterItFirstRuns) {
  sl::Engine engine;
  // It first runs in frame 1; 3.5 s later is 210 frames on.
  EXPECT_EQ(FramesUntilGone<GrenadeDestroyer>(engine), 211);
  // The engine has already run 211 frames here, but the count starts anew with each grenade.
  EXPECT_EQ(FramesUntilGone<GrenadeDestroyer_>(engine), 211);
}

TEST(GrenadeDestroyerTest, OnlyTheFrameworkDestroyerHandsAPooledCopyBack) {
  sl::Engine engine;
  auto* pool = engine.CreateEntity("Pool").AddComponent<sl::ObjectPool>();
  auto plain = std::make_unique<sl::Entity>("Grenade");
  plain->AddComponent<GrenadeDestroyer>();
  sl::Template engineRemoved("Grenade", std::move(plain));
  auto pooled = std::make_unique<sl::Entity>("Grenade_");
  pooled->AddComponent<GrenadeDestroyer_>();
  sl::Template frameworkRemoved("Grenade_", std::move(pooled));
  const sl::Ref<sl::Entity> a(
      &sl::FrameworkUtility::Instantiate(engineRemoved.root(), {}, glm::quat(1, 0, 0, 0)));
  const sl::Ref<sl::Entity> b(
      &sl::FrameworkUtility::Instantiate(frameworkRemoved.root(), {}, glm::quat(1, 0, 0, 0)));
  // The same 211 frames as above, after which both copies have had their 3.5 s.
  for (int i = 0; i < 211; ++i) engine.Step(kDt);
  EXPECT_FALSE(a);
  ASSERT_TRUE(b);
  // The pooled copy still exists but is switched off and counted as free, ready to be used again,
  // while the other one is destroyed.
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pool->freeCount(frameworkRemoved.root()), 1u);
}

TEST(GrenadeSoundHandlerTest, TheThrowEventPlaysTheGameplayHandlersThrowSound) {
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  sl::AudioClip whoosh("whoosh", 0.5);
  game::testing::AddGameplaySounds(engine,
                                   [&](GamePlaySoundHandler& h) { h.throwSoundEffect = &whoosh; });
  // The relay sits on an object of its own and is given no reference to the gameplay handler; it
  // has to find it by itself.
  auto* relay = engine.CreateEntity("Arms").AddComponent<GrenadeSoundHandler>();
  relay->ThrowGrenadeEffect();
  EXPECT_EQ(sl::AudioSystem::Of(engine).recording()->Count(sl::AudioCall::kOneShot, "whoosh"), 1u);
}

// --- a real throw ---

TEST_F(GrenadeHudTest, AThrownGrenadeLandsBesideADummyAndItsExplosionHurtsIt) {
  auto blastRoot = std::make_unique<sl::Entity>("GrenadeBlast");
  auto* blast = blastRoot->AddComponent<GameExplosion>();
  blast->radius = 3;
  blast->damage = 80;
  blast->playSoundOnCreate = false;
  sl::Template blastTemplate("GrenadeBlast", std::move(blastRoot));
  auto root = std::make_unique<sl::Entity>("Grenade");
  root->AddComponent<sl::SphereCollider>()->SetRadius(0.1f);
  root->AddComponent<sl::RigidBody>()->SetAngularDrag(1);  // slides to a stop
  auto* fuse = root->AddComponent<sl::Grenade>();
  fuse->fuseTime = 2;
  // The fuse holds the template's address, as the weapon does below with the grenade's, so both
  // templates must live until the last frame is stepped.
  fuse->explosion = &blastTemplate;
  // Its 3.5 s are longer than the 2 s fuse, so in this test the fuse is what ends the grenade.
  root->AddComponent<GrenadeDestroyer_>();
  sl::Template grenade("Grenade", std::move(root));

  BuildHud(3);
  sl::Entity& floor = engine.CreateEntity("Floor");
  // A box 1 high centred at -0.5 has its top at y = 0, so a grenade of radius 0.1 comes to rest
  // with its centre at y = 0.1.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<sl::BoxCollider>()->SetSize({60, 1, 60});
  sl::Entity& hand = engine.CreateEntity("Hand", player);
  hand.transform().SetLocalPosition({0, 1.5f, 0.5f});
  hand.transform().SetEulerAngles({-45, 0, 0});  // lobbed upwards
  sl::Weapon& thrower = GrenadeWeapon();
  thrower.projectile = &grenade;
  thrower.throwSpeed = 4;
  thrower.automatic = false;
  thrower.muzzle = &hand;
  sl::Entity& dummy = engine.CreateEntity("Dummy");
  dummy.SetActive(false);
  dummy.transform().SetPosition({1, 0.5f, 4.5f});
  auto* health = dummy.AddComponent<sl::DamageHandler>();
  dummy.AddComponent<sl::SphereCollider>();
  dummy.SetActive(true);

  ASSERT_TRUE(grenadeButton->Click());
  Frames(kWaitFrames);
  const auto thrown = engine.FindObjectsOfType<sl::Grenade>();
  ASSERT_EQ(thrown.size(), 1u) << "thrown 0.5 s after the press";
  sl::Entity& flying = thrown[0]->entity();
  const sl::Ref<sl::Entity> ref(&flying);
  // 115 frames are about 1.92 s of the 2 s fuse: the grenade has landed but not gone off. The 10
  // frames further down pass frame 120 and the explosion.
  Frames(115);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(flying.transform().position().y, 0.1f, 0.02f) << "it lies on the floor";
  // Closer than the blast radius of 3 by at least 0.5, so the dummy is sure to be reached.
  EXPECT_LT(glm::distance(flying.transform().position(), dummy.transform().position()), 2.5f);
  // Still full health, so neither the flight nor the landing has hurt the dummy, and any loss
  // below comes from the blast.
  EXPECT_FLOAT_EQ(health->health, 100);
  Frames(10);
  EXPECT_FALSE(ref) << "the fuse burnt down";
  EXPECT_LT(health->health, 100);
  // The full 80 damage would leave 100 - 80 = 20; more than that means the blast weakens with
  // distance.
  EXPECT_GT(health->health, 20) << "not at the centre";
}

}  // namespace
}  // namespace game
