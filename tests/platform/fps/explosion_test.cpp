// Explosions: damage falling off with the distance to each target's nearest
// collider, pushes, the camera stomp, the sound and its hook, removal and the
// pool; grenades and the weapon that throws them.

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/fps/explosion.h"
#include "platform/fps/grenade.h"
#include "platform/fps/object_pool.h"
#include "platform/physics/rigid_body.h"
#include "shooting_range.h"

namespace sl::range_test {
namespace {

// Notes the source's clip and pitch when the sound is left to the game.
class QuietExplosion : public Explosion {
  // What the hook sees is copied at the moment it runs, so a test can compare it later with the
  // source's final state.
  SL_COMPONENT(QuietExplosion, Explosion)
  int hooked = 0;
  // Stays empty when the hook finds no audio source, or a source without a clip.
  std::string clipAtHook;
  // Zero until a hook finds a source, so a pitch within the test's bounds shows that it was set
  // before the hook ran.
  float pitchAtHook = 0;

 protected:
  void OnSoundNotPlayedOnCreate() override {
    // Counted before any look at the source, so a blast without one still registers its hook.
    ++hooked;
    if (audioSource && audioSource->clip) clipAtHook = audioSource->clip->name();
    if (audioSource) pitchAtHook = audioSource->pitch;
  }
};
SL_DEFINE_COMPONENT(QuietExplosion, Explosion) {}

class ExplosionTest : public ShootingRange {
 protected:
  // An explosion object at `at`, dormant so its settings can be made first;
  // Go() brings it to life, and it goes off when it first runs.
  template <class T = Explosion>
  T& Blast(glm::vec3 at) {
    Entity& e = engine.CreateEntity("Blast");
    e.SetActive(false);
    e.transform().SetPosition(at);
    auto* blast = e.AddComponent<T>();
    // The tests' numbers rest on these three values: a target whose nearest point is d metres away
    // gets the share 1 - d/4 of the damage and of the push. At 1 m that is 75 damage and 6 N s.
    blast->radius = 4;
    blast->damage = 100;
    blast->explosionForce = 8;
    return *blast;
  }
  void Go(Explosion& blast) {
    // Waking the object is not enough for a new blast; the frame after it lets the blast run and
    // go off. Settings must be made before this call.
    blast.entity().SetActive(true);
    Frames(1);
  }
  // Gives an entity a body that only the blast moves: gravity is switched off while the entity is
  // still inactive, so the velocity read afterwards is the push alone.
  RigidBody& Loose(Entity& e) {
    e.SetActive(false);
    auto* body = e.AddComponent<RigidBody>();
    body->SetUseGravity(false);
    e.SetActive(true);
    return *body;
  }
  // The handler must sit on this very entity, as the result of the lookup is used unchecked. A
  // dead target can still be read.
  float Health(Entity& e) { return e.GetComponent<DamageHandler>()->health; }
};

TEST_F(ExplosionTest, DamageFallsOffWithTheDistanceToTheNearestCollider) {
  Build();
  // Dummies' spheres have a radius of 0.5: their nearest points lie 0, 1, 2
  // and 3.9 m from the centre; the last lies outside.
  Entity& touching = Dummy("Touching", 0.5f, 20);
  Entity& near = Dummy("Near", 1.5f, 20);
  Entity& mid = Dummy("Mid", 2.5f, 20);
  // 4.4 - 0.5 = 3.9 m, just inside the radius of 4, so it still takes 100 x (1 - 3.9/4) = 2.5.
  Entity& edge = Dummy("Edge", 4.4f, 20);
  // Its nearest point is 5.5 m away, outside the radius, so it keeps all its health.
  Entity& far = Dummy("Far", 6, 20);
  Explosion& blast = Blast({0, kEye.y, 20});
  Go(blast);
  EXPECT_EQ(blast.timesExploded(), 1);
  EXPECT_NEAR(Health(touching), 0, 1e-3f);
  EXPECT_NEAR(Health(near), 25, 1e-3f);
  EXPECT_NEAR(Health(mid), 50, 1e-3f);
  EXPECT_NEAR(Health(edge), 100 - 2.5f, 1e-2f);
  EXPECT_FLOAT_EQ(Health(far), 100);
  // The object stays alive for these frames; the count must not grow as it goes on running.
  Frames(60);
  EXPECT_EQ(blast.timesExploded(), 1) << "one blast per object";
}

TEST_F(ExplosionTest, ATargetWithSeveralCollidersIsHurtOnceAtItsNearest) {
  Build();
  Entity& soldier = engine.CreateEntity("Soldier");
  soldier.SetActive(false);
  soldier.AddComponent<DamageHandler>();
  // The nearest points lie 2 m and 1 m from the centre, worth 50 and 75 damage. Only the nearer
  // one may count: the farther would leave 50 health, and both together would take 125 and kill.
  for (float x : {2.5f, 1.5f}) {
    Entity& part = engine.CreateEntity("Part", &soldier);
    part.transform().SetPosition({x, kEye.y, 20});
    part.AddComponent<SphereCollider>();
  }
  soldier.SetActive(true);
  Go(Blast({0, kEye.y, 20}));
  EXPECT_NEAR(Health(soldier), 25, 1e-3f);
}

// A mode with what it should leave behind: the dummy's health, and the number of messages in its
// journal.
struct BlastModeCase {
  DamageMode mode;
  float health;
  std::size_t messages;
};

class ExplosionModeTest : public ExplosionTest,
                          public ::testing::WithParamInterface<BlastModeCase> {};

TEST_P(ExplosionModeTest, MessagesAndHandlersFollowTheMode) {
  Build();
  Entity& dummy = Dummy("Dummy", 1.5f, 20);
  auto* journal = dummy.AddComponent<HitJournal>();
  Explosion& blast = Blast({0, kEye.y, 20});
  blast.damageMode = GetParam().mode;
  // A name other than the handler's own "Damage" message, so a message cannot lower the health by
  // itself and the two routes can be told apart.
  blast.damageMethodName = "Hurt";
  Go(blast);
  EXPECT_NEAR(Health(dummy), GetParam().health, 1e-3f);
  ASSERT_EQ(journal->hurt.size(), GetParam().messages);
  // Modes that send no message leave the list empty, with no first element to read.
  if (!journal->hurt.empty()) {
    EXPECT_NEAR(journal->hurt[0], 75, 1e-3f);
  }
}

// The dummy's nearest point is 1 m away, so a mode that reaches the handler leaves 100 - 75 = 25.
// With both routes on it is still 25, as the message goes to the journal only.
INSTANTIATE_TEST_SUITE_P(Modes, ExplosionModeTest,
                         ::testing::Values(BlastModeCase{DamageMode::kNone, 100, 0},
                                           BlastModeCase{DamageMode::kDamageHandler, 25, 0},
                                           BlastModeCase{DamageMode::kMessage, 100, 1},
                                           BlastModeCase{DamageMode::kBoth, 25, 1}));

TEST_F(ExplosionTest, BodiesArePushedAwayByTheirDistance) {
  Build();
  RigidBody& near = Loose(Dummy("Near", 1.5f, 20));
  // Placed along z where the other is along x, so the test checks the push's direction as well as
  // its size. Its nearest point is 2 m away, which halves the push.
  RigidBody& far = Loose(Dummy("Far", 0, 22.5f));
  Entity& out = Dummy("Out", -6, 20);
  RigidBody& outside = Loose(out);
  Go(Blast({0, kEye.y, 20}));
  // 8 N s on 1 kg, times 0.75 and 0.5, straight away from the centre.
  EXPECT_NEAR(glm::distance(near.velocity(), glm::vec3(6, 0, 0)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(far.velocity(), glm::vec3(0, 0, 4)), 0, 1e-3f);
  EXPECT_FLOAT_EQ(glm::length(outside.velocity()), 0);
  Frames(30);
  // The push must last as motion: 0.45 s at 6 m/s is 2.7 m, a lower bound for the way covered in
  // these frames.
  EXPECT_GT(near.transform().position().x, 1.5f + 6 * 0.45f);
}

TEST_F(ExplosionTest, TheLocalPlayersCameraShakesByItsDistance) {
  camera->stompShakeDegrees = 4;
  Build();
  Explosion& blast = Blast({0, 0, 5});  // the player stands at the origin
  // The stomp has a reach of its own: at 5 m the player is beyond the blast's radius of 4 but
  // halfway into this one.
  blast.cameraStompRadius = 10;
  blast.cameraStompIntensity = 2;
  Go(blast);
  // Intensity 2 x (1 - 5/10), 4 degrees each.
  EXPECT_NEAR(camera->shakeOffset(), 4, 1e-3f);
  // The first shake has to die out completely, or the zero expected after the distant blast would
  // prove nothing.
  Frames(60);
  ASSERT_FLOAT_EQ(camera->shakeOffset(), 0);
  Explosion& distant = Blast({0, 0, 12});
  distant.cameraStompRadius = 10;
  Go(distant);
  EXPECT_FLOAT_EQ(camera->shakeOffset(), 0);
}

class ExplosionSoundTest : public ExplosionTest {
 protected:
  // The fixture owns the clips; the blast's list holds plain pointers to them.
  std::unique_ptr<AudioClip> bang = std::make_unique<AudioClip>("bang", 1);
  std::unique_ptr<AudioClip> boom = std::make_unique<AudioClip>("boom", 1);

  template <class T>
  T& Loud(bool playOnCreate) {
    T& blast = Blast<T>({0, 0, 30});
    // The source must not start by itself, or its own play would be counted along with the
    // explosion's.
    blast.entity().template AddComponent<AudioSource>()->playOnAwake = false;
    blast.sounds = {bang.get(), boom.get()};
    blast.minPitch = 0.8f;
    blast.maxPitch = 1.2f;
    blast.playSoundOnCreate = playOnCreate;
    return blast;
  }
};

TEST_F(ExplosionSoundTest, PlaysOneOfItsSoundsAtARandomPitchWhenCreated) {
  Build();
  QuietExplosion& blast = Loud<QuietExplosion>(true);
  Go(blast);
  AudioSource& source = *blast.entity().GetComponent<AudioSource>();
  ASSERT_NE(source.clip, nullptr);
  // The choice is random, so either clip is right; the count below then looks for the one that was
  // chosen.
  EXPECT_TRUE(source.clip == bang.get() || source.clip == boom.get());
  EXPECT_GE(source.pitch, 0.8f);
  EXPECT_LE(source.pitch, 1.2f);
  EXPECT_EQ(audio().Count(AudioCall::kPlay, source.clip->name()), 1u);
  EXPECT_EQ(blast.hooked, 0);
}

TEST_F(ExplosionSoundTest, ASoundNotPlayedOnCreationIsLeftToTheHookWithItsClipAndPitchSet) {
  Build();
  QuietExplosion& blast = Loud<QuietExplosion>(false);
  Go(blast);
  EXPECT_EQ(audio().Count(AudioCall::kPlay), 0u);
  EXPECT_EQ(blast.hooked, 1);
  const AudioSource& source = *blast.entity().GetComponent<AudioSource>();
  // Both values were copied inside the hook. That they equal the source's present ones shows the
  // clip and pitch were chosen before the hook, not after it.
  EXPECT_EQ(blast.clipAtHook, source.clip->name());
  EXPECT_FLOAT_EQ(blast.pitchAtHook, source.pitch);
  EXPECT_GE(blast.pitchAtHook, 0.8f);
}

TEST_F(ExplosionTest, TheHookRunsWithoutAnAudioSourceToo) {
  Build();
  QuietExplosion& blast = Blast<QuietExplosion>({0, 0, 30});
  blast.playSoundOnCreate = false;
  Go(blast);
  EXPECT_EQ(blast.hooked, 1);
}

TEST_F(ExplosionTest, ACopyFromThePoolIsRemovedOnTimeAndGoesOffAgainWhenReused) {
  Build();
  // With a pool in the scene, copies made through FrameworkUtility are put away inactive when
  // removed, and handed out again, instead of being destroyed.
  auto* pool = engine.CreateEntity("Pool").AddComponent<ObjectPool>();
  auto root = std::make_unique<Entity>("Blast");
  root->AddComponent<Explosion>()->removeAfter = 0.5f;
  Template blastTemplate("Blast", std::move(root));
  // Health enough to outlast two blasts, so the damage of both can be added up on one dummy.
  Entity& dummy = Dummy("Dummy", 0, 21.5f, 1000);

  Entity& first =
      FrameworkUtility::Instantiate(blastTemplate.root(), {0, kEye.y, 20}, glm::quat(1, 0, 0, 0));
  Frames(1);
  const float afterOne = Health(dummy);
  EXPECT_LT(afterOne, 1000);
  // With the frame already run this stays under the 0.5 s of removeAfter; the next 0.1 s goes past
  // it.
  RunFor(0.45);
  EXPECT_TRUE(first.activeSelf());
  RunFor(0.1);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(pool->freeCount(blastTemplate.root()), 1u);

  Entity& again =
      FrameworkUtility::Instantiate(blastTemplate.root(), {0, kEye.y, 20}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(&again, &first);
  // No frame has run since the second handout, so a reused copy goes off within Instantiate
  // itself. Twice the first loss means it did the same damage again.
  EXPECT_NEAR(1000 - Health(dummy), 2 * (1000 - afterOne), 1e-2f);
  // The count belongs to the object and is not reset by the pool, so it covers both uses.
  EXPECT_EQ(again.GetComponent<Explosion>()->timesExploded(), 2);
}

// --- grenades ---

class GrenadeTest : public ExplosionTest {
 protected:
  // The rifle becomes a thrower of grenades with a fuse of 2.5 s that blow
  // up with a 3 m blast; its muzzle sits half a metre before the eye.
  void SetUp() override {
    auto blastRoot = std::make_unique<Entity>("GrenadeBlast");
    auto* blast = blastRoot->AddComponent<Explosion>();
    blast->radius = 3;
    blast->damage = 80;
    // Made before the grenade, whose fuse keeps a pointer to it. The fixture holds both templates
    // for as long as the tests throw copies.
    blastTemplate = std::make_unique<Template>("GrenadeBlast", std::move(blastRoot));
    auto root = std::make_unique<Entity>("Grenade");
    root->AddComponent<SphereCollider>()->SetRadius(0.1f);
    // It slides to a stop rather than rolling away.
    root->AddComponent<RigidBody>()->SetAngularDrag(1);
    auto* fuse = root->AddComponent<Grenade>();
    fuse->fuseTime = 2.5f;
    fuse->explosion = blastTemplate.get();
    grenade = std::make_unique<Template>("Grenade", std::move(root));
    // The rifle fires no bullet here; its attack sends out the projectile instead.
    rifle->bullet = nullptr;
    rifle->projectile = grenade.get();
    rifle->throwSpeed = 4;
    rifle->automatic = false;
    // A child of the camera, so the throw starts from and follows the view, whatever its pitch.
    Entity& muzzle = engine.CreateEntity("Muzzle", &camera->entity());
    muzzle.transform().SetLocalPosition({0, 0, 0.5f});
    rifle->muzzle = &muzzle;
    Entity& floor = engine.CreateEntity("Floor");
    // The box is 1 m high, so its top lies at y = 0 and a grenade of radius 0.1 comes to rest at y
    // = 0.1.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>()->SetSize({60, 1, 60});
  }
  // Finds grenades in play; copies lying inactive in the pool are not among them.
  std::vector<Grenade*> Grenades() const { return engine.FindObjectsOfType<Grenade>(); }

  std::unique_ptr<Template> blastTemplate;
  std::unique_ptr<Template> grenade;
};

TEST_F(GrenadeTest, TheThrownWeaponsAttackThrowsAGrenadeThatLandsAndBlowsUpBesideADummy) {
  camera->SetEulerAngles({-45, 0});  // lobbed upwards
  Build();
  Entity& dummy = Dummy("Dummy", 1, 4.5f);
  // Moved down so that its sphere of radius 0.5 rests on the floor, where the grenade will lie.
  dummy.transform().SetPosition({1, 0.5f, 4.5f});
  ASSERT_TRUE(events->attack.TryStart());
  // No frame has run: the throw happens within TryStart, so speed and position can be checked
  // before gravity changes them.
  ASSERT_EQ(Grenades().size(), 1u);
  Entity& thrown = Grenades()[0]->entity();
  const glm::vec3 v = thrown.GetComponent<RigidBody>()->velocity();
  EXPECT_NEAR(glm::length(v), 4, 1e-3f);
  // A throw pitched up by 45 degrees has equal upward and forward parts.
  EXPECT_NEAR(v.y, v.z, 1e-3f);
  const Transform& eye = camera->transform();
  EXPECT_NEAR(glm::distance(thrown.transform().position(), eye.position() + eye.forward() * 0.5f),
              0, 1e-3f);
  events->attack.TryStop();
  // Turns false once the entity is destroyed, which happens here as there is no pool. The plain
  // reference must not be used after that.
  const Ref<Entity> ref(&thrown);
  // Just short of the 2.5 s fuse, so the grenade is at rest but whole; the 0.2 s further down
  // takes it past the end.
  RunFor(2.4);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(thrown.transform().position().y, 0.1f, 0.02f) << "it lies on the floor";
  EXPECT_GT(thrown.transform().position().z, 2) << "it flew";
  // Close enough for the 3 m blast to reach the dummy once the fuse ends.
  EXPECT_LT(glm::distance(thrown.transform().position(), dummy.transform().position()), 2.5f)
      << "beside the dummy";
  EXPECT_FLOAT_EQ(Health(dummy), 100);
  RunFor(0.2);
  EXPECT_FALSE(ref) << "the fuse has burnt down";
  EXPECT_LT(Health(dummy), 100);
  EXPECT_EQ(engine.FindObjectsOfType<Explosion>().size(), 1u);
}

TEST_F(GrenadeTest, DetonateSetsItOffAtOnceAndOnlyOnce) {
  Build();
  ASSERT_TRUE(events->attack.TryStart());
  Grenade& thrown = *Grenades()[0];
  thrown.Detonate();
  Frames(1);
  EXPECT_TRUE(Grenades().empty());
  EXPECT_EQ(engine.FindObjectsOfType<Explosion>().size(), 1u);
  RunFor(2);
  EXPECT_EQ(engine.FindObjectsOfType<Explosion>().size(), 1u) << "the fuse died with it";
}

// The weapon that threw a grenade is its blast's instigator, every throw,
// pooled or not; a blast made outside any instigation has none. Each target's
// share of the blast is a blow from the blast, set going by the thrower.
TEST_F(GrenadeTest, TheBlastOfAThrownGrenadeNamesTheWeaponThatThrewIt) {
  std::vector<DamageInfo> blows;
  // A death listener is a plain function and cannot capture the list, so it goes through this
  // static pointer. The listener outlives the test, hence the pointer is cleared at the end,
  // before the list is gone.
  static std::vector<DamageInfo>* noted = nullptr;
  noted = &blows;
  DamageHandler::AddDeathListener(+[](DamageHandler&, const DamageInfo& blow) {
    if (noted) noted->push_back(blow);
  });
  auto* pool = engine.CreateEntity("Pool").AddComponent<ObjectPool>();
  // A high rate, so that the wait between shots does not refuse the second throw.
  rifle->fireRate = 100;
  rifle->throwSpeed = 0;
  Build();
  for (int throwN = 1; throwN <= 2; ++throwN) {
    // With a single point of health its share of the blast kills it, which is what makes the death
    // listener hear the blow.
    Entity& dummy = Dummy("Dummy" + std::to_string(throwN), 0, 1.5f, 1);
    ASSERT_TRUE(events->attack.TryStart());
    events->attack.TryStop();
    RunFor(2.6);
    std::vector<Explosion*> blasts = engine.FindObjectsOfType<Explosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->instigator(), &rifle->entity()) << "throw " << throwN;
    // One more death for each throw: the dummy of the first round is already dead and is not
    // reported again.
    ASSERT_EQ(blows.size(), static_cast<std::size_t>(throwN));
    EXPECT_EQ(blows.back().source, &blasts[0]->entity());
    EXPECT_EQ(blows.back().instigator, &rifle->entity());
    EXPECT_FALSE(dummy.activeSelf());
    // Puts the blast back into the pool, so the next round finds just its own blast and has to
    // reuse this copy.
    FrameworkUtility::Destroy(blasts[0]->entity());
    Frames(1);
  }
  EXPECT_EQ(pool->freeCount(blastTemplate->root()), 1u) << "the second blast was the first's copy";
  Entity& loose =
      FrameworkUtility::Instantiate(blastTemplate->root(), {0, kEye.y, 5}, glm::quat(1, 0, 0, 0));
  // This copy last served the rifle's throw; being handed out again must clear that name rather
  // than keep it.
  EXPECT_EQ(loose.GetComponent<Explosion>()->instigator(), nullptr)
      << "handed out again outside a throw";
  {
    // Whatever is made while this object lives is credited to the player, here even by the engine
    // directly, without the pool. The credit ends with the scope.
    const Explosion::Instigation by(player);
    Entity& made = engine.Instantiate(blastTemplate->root(), {0, kEye.y, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(made.GetComponent<Explosion>()->instigator(), player);
  }
  EXPECT_EQ(Explosion::Instigation::Current(), nullptr);
  noted = nullptr;
}

TEST_F(GrenadeTest, APooledGrenadeIsLitAgainEachTimeItIsThrown) {
  auto* pool = engine.CreateEntity("Pool").AddComponent<ObjectPool>();
  rifle->fireRate = 100;
  Build();
  for (int throwN = 1; throwN <= 2; ++throwN) {
    ASSERT_TRUE(events->attack.TryStart());
    events->attack.TryStop();
    EXPECT_EQ(Grenades().size(), 1u);
    RunFor(2.6);
    EXPECT_TRUE(Grenades().empty());
    // Still one after the second round, so the second throw used the same copy, and its fuse had
    // to start afresh to burn down within 2.6 s.
    EXPECT_EQ(pool->freeCount(grenade->root()), 1u);
  }
  // Neither blast has been taken away, so there is one for each throw.
  EXPECT_EQ(engine.FindObjectsOfType<Explosion>().size(), 2u);
}

}  // namespace
}  // namespace sl::range_test
