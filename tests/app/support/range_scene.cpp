/*
 * Registers a scene builder and the assets it draws on. The assets go into the engine's registry
 * first, and plain pointers to them are handed to the builder, which puts the objects together
 * root by root. The order of the roots matters where one object refers to another: the probe, the
 * counter and the player's camera are made before the buttons and the touch look that point at
 * them.
 */
#include "app/support/range_scene.h"

#include <nlohmann/json.hpp>

#include "app/support/range_probe.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/inventory.h"
#include "platform/fps/player_events.h"
#include "platform/fps/player_input.h"
#include "platform/fps/touch_look.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/demo/counter.h"

namespace sl::app::test {
namespace {

Entity& Child(Entity& parent, const char* name) {
  return parent.AddChild(std::make_unique<Entity>(name));
}

// Pixels on the default 1920 x 1080 screen, where a layout unit is a pixel.
void Place(Entity& e, glm::vec2 min, glm::vec2 max) {
  // Both anchors sit at one point, so the offsets alone give the rectangle: {100, 100} and {300,
  // 200} make a button 200 px wide and 100 px high.
  auto* rect = e.AddComponent<UiRect>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->offsetMin = min;
  rect->offsetMax = max;
}

// Borrowed pointers: the objects are handed over to the engine's asset registry, so this struct
// frees nothing and is cheap to copy.
struct RangeAssets {
  AudioClip* beep;
  AudioClip* chime;
  AnimatorController* walker;
  InventoryItemType* medkit;
  InventoryItemType* key;
  Material* stone;
  Material* bare;
};

RangeAssets AddAssets(Engine& engine) {
  AssetRegistry& assets = engine.assets();
  RangeAssets a{};
  a.beep = static_cast<AudioClip*>(assets.Add(std::make_unique<AudioClip>("beep", 0.5)));
  a.chime = static_cast<AudioClip*>(assets.Add(std::make_unique<AudioClip>("chime", 0.2)));
  a.walker = static_cast<AnimatorController*>(
      assets.Add(AnimatorController::FromJson("Walker", nlohmann::json::parse(R"({
    "parameters": [{"name": "Speed", "type": "float", "initial": 0.5},
                   {"name": "Running", "type": "bool"},
                   {"name": "Hits", "type": "int", "initial": 2},
                   {"name": "Go", "type": "trigger"}],
    "states": [
      {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Go"}]}]},
      {"name": "Run", "clip": "run", "length": 1, "loop": true}
    ]})"))));
  a.medkit =
      static_cast<InventoryItemType*>(assets.Add(std::make_unique<InventoryItemType>("Medkit")));
  a.key = static_cast<InventoryItemType*>(assets.Add(std::make_unique<InventoryItemType>("Key")));
  auto* grain =
      static_cast<Texture*>(assets.Add(std::make_unique<Texture>("grain", glm::ivec2(4, 4))));
  // No material uses this texture and no pointer to it is kept, so it is reached through the
  // registry alone.
  assets.Add(std::make_unique<Texture>("moss", glm::ivec2(4, 4)));
  a.stone = static_cast<Material*>(assets.Add(std::make_unique<Material>("Stone")));
  a.stone->SetFloat("_Progress", 0.5f);
  a.stone->SetFloat("_Glossiness", 0.2f);
  a.stone->SetTexture("_MainTex", grain);
  a.stone->SetTexture("_DetailTex", nullptr);
  a.bare = static_cast<Material*>(assets.Add(std::make_unique<Material>("Bare")));
  return a;
}

void BuildRange(Scene& scene, const RangeAssets& a) {
  scene.CreateRoot("Origin");
  scene.CreateRoot("Base").transform().SetLocalPosition({3, 0, 4});
  Entity& tower = scene.CreateRoot("Tower");
  tower.transform().SetLocalPosition({2, 0, 0});
  tower.transform().SetLocalEulerAngles({0, 90, 0});
  Entity& top = Child(tower, "Top");
  // The tower's quarter turn about y carries the local z of 1 onto x, so the world position is (2
  // + 1, 3, 0) = (3, 3, 0).
  top.transform().SetLocalPosition({0, 3, 1});
  top.transform().SetLocalEulerAngles({30, 0, 0});
  tower.AddComponent<RangeProbe>();

  Entity& probe = scene.CreateRoot("Probe");
  probe.AddComponent<RangeProbe>()->chime = a.chime;
  auto* source = probe.AddComponent<AudioSource>();
  source->clip = a.beep;
  // Keeps the beep from starting with the scene, so a sound on this source comes from a step or an
  // operation.
  source->playOnAwake = false;
  source->mute = true;
  probe.AddComponent<Switchboard>();

  scene.CreateRoot("Puppet").AddComponent<Animator>()->controller = a.walker;
  scene.CreateRoot("Crate").AddComponent<sl::demo::Counter>()->SetEnabled(false);

  Entity& player = scene.CreateRoot("Player");
  player.AddComponent<PlayerEvents>();
  player.AddComponent<PlayerInput>();
  auto* inventory = player.AddComponent<Inventory>();
  // Types and amounts pair up by index: 2 belongs to the medkit, 1 to the key. Keep both lists the
  // same length and order.
  inventory->capTypes = {a.medkit, a.key};
  inventory->capAmounts = {2, 1};
  auto* view = Child(player, "View").AddComponent<FirstPersonCamera>();

  auto* look = scene.CreateRoot("Look").AddComponent<TouchLook>();
  look->camera = view;
  look->rotationSensitivity = {1, 1};

  Entity& hud = scene.CreateRoot("Hud");
  Entity& fire = Child(hud, "Fire");
  Place(fire, {100, 100}, {300, 200});
  auto* button = fire.AddComponent<Button>();
  // The path lookup is dereferenced at once, so Crate has to exist before the Hud is built.
  button->onClick.Add(*scene.FindPath("Crate"), sl::demo::Counter::StaticClass(), "Add", Value(1));
  button->onPointerDown.Add(probe, RangeProbe::StaticClass(), "Say", Value("down"));
  button->onPointerUp.Add(probe, RangeProbe::StaticClass(), "Say", Value("up"));
  Entity& cover = Child(hud, "Cover");
  // Shares the strip from x 250 to 300 with Fire: (200, 150) lies in Fire alone, (275, 150) in
  // both.
  Place(cover, {250, 100}, {400, 200});
  cover.AddComponent<Button>();

  Entity& statue = scene.CreateRoot("Statue");
  statue.SetLayer(8);
  // The null keeps its place in the list, so Bare stays at index 2 and not 1.
  statue.AddComponent<Renderer>()->SetSharedMaterials({a.stone, nullptr, a.bare});
  statue.AddComponent<RangeProbe>();

  Entity& rack = scene.CreateRoot("Rack");
  for (int i = 0; i < 3; ++i) Child(rack, "Slot").AddComponent<RangeProbe>();
  // Children count from 0 in the order they were added, so 1 is the middle Slot and 2 the last.
  rack.child(1)->SetActive(false);
  Child(*rack.child(2), "Peg");
  Child(rack, "Shelf");
  scene.CreateRoot("Twin");
  Child(scene.CreateRoot("Twin"), "Arm");

  Entity& board = scene.CreateRoot("Board");
  Child(board, "Score").AddComponent<Text>()->text = "750";
  Child(board, "Popup").AddComponent<RichText>()->text = "<b> 245 </b>";
  Child(board, "Word").AddComponent<Text>()->text = "abc";

  Entity& ground = scene.CreateRoot("Ground");
  // The box is centred on its object: with a height of 0.2, a centre at -0.1 puts the top at 0.
  ground.transform().SetLocalPosition({0, -0.1f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({40, 0.2f, 40});
  Entity& walker = scene.CreateRoot("Walker");
  walker.transform().SetLocalPosition({0, 0, -5});
  walker.AddComponent<NavigationAgent>();
}

}  // namespace

void RegisterRange(Engine& engine) {
  const RangeAssets assets = AddAssets(engine);
  // The pointers are captured by value, since the builder is kept after this function and its
  // local struct are gone.
  engine.RegisterScene("Range", [assets](Scene& scene) { BuildRange(scene, assets); });
  engine.SetBuildList({"Range"});
}

}  // namespace sl::app::test
