/*
 * Builds the scene the shooting tests share and steps it frame by frame. The constructor makes the
 * bullet and effect templates and an inactive player with camera and weapon; a test adjusts the
 * settings and adds targets, then calls Build before firing. Impact effects carry a marker
 * component, by which Impacts finds them.
 */
#include "shooting_range.h"

namespace sl::range_test {

SL_DEFINE_COMPONENT(HitJournal, Behaviour) {
  b.Operation("Hurt", &HitJournal::Hurt);
  b.Operation("Damage", &HitJournal::Damage);
}

SL_DEFINE_COMPONENT(ImpactMark, Behaviour) {}

Range::Range() {
  auto round = std::make_unique<Entity>("Bullet");
  round->AddComponent<Bullet>();
  bullet = std::make_unique<Template>("Bullet", std::move(round));
  auto effect = std::make_unique<Entity>("Spark");
  effect->AddComponent<ImpactMark>();
  // Keeps an effect copy from playing its source by itself when it becomes active.
  effect->AddComponent<AudioSource>()->playOnAwake = false;
  spark = std::make_unique<Template>("Spark", std::move(effect));
  bulletSettings().impactEffect = spark.get();
  bulletSettings().impactSound = thud.get();

  player = &engine.CreateEntity("Player");
  player->SetActive(false);
  events = player->AddComponent<PlayerEvents>();
  Entity& view = engine.CreateEntity("View", player);
  view.transform().SetLocalPosition(kEye);
  camera = view.AddComponent<FirstPersonCamera>();
  rifle = engine.CreateEntity("Rifle", player).AddComponent<Weapon>();
  // The weapon gets a plain pointer; the range keeps ownership of the template.
  rifle->bullet = bullet.get();
  rifle->ammo = rifle->clipSize = 100;
  rifle->fireRate = 10;
}

// The weapon set is added only now, and the player is activated after it, so changes made since
// the constructor are in place at startup.
void Range::Build() {
  set = player->AddComponent<WeaponSet>();
  set->startIndex = 1;
  player->SetActive(true);
  engine.Step(kDt);
}

void Range::RunFor(double seconds) {
  // Adding 0.5 rounds to the nearest frame, so 0.5 s gives 30 frames even if the division lands
  // just below 30.
  Frames(static_cast<int>(seconds / kDt + 0.5));
}

void Range::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.Step(kDt);
}

Entity& Range::Wall(const std::string& name, float z, glm::vec3 size) {
  Entity& wall = engine.CreateEntity(name);
  // Moves the centre back by half the depth: a wall at z = 10 that is 0.2 deep is centred at 10.1.
  wall.transform().SetPosition({0, kEye.y, z + size.z / 2});
  wall.AddComponent<BoxCollider>()->SetSize(size);
  return wall;
}

Entity& Range::Dummy(const std::string& name, float x, float z, float health) {
  Entity& dummy = engine.CreateEntity(name);
  dummy.SetActive(false);
  dummy.transform().SetPosition({x, kEye.y, z});
  auto* handler = dummy.AddComponent<DamageHandler>();
  // Set while inactive, so the handler starts with this health.
  handler->maxHealth = health;
  dummy.AddComponent<SphereCollider>()->SetRadius(0.5f);
  dummy.SetActive(true);
  return dummy;
}

std::vector<Entity*> Range::Impacts() const {
  std::vector<Entity*> out;
  for (ImpactMark* mark : engine.FindObjectsOfType<ImpactMark>()) out.push_back(&mark->entity());
  return out;
}

}  // namespace sl::range_test
