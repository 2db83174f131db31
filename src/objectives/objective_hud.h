#pragma once
// What the HUD says the played level asks for, read from the level's own data:
// the level placement's tables (the enemies to kill, the bombs to set off) and
// the objective objects of the level's set (bomb places, the door, the key,
// the route guide, the dissolving boss, whose death counts among the enemies).
//
// As the level starts, a banner states the whole goal for bannerSeconds of
// game time ("安放 1 枚炸弹并引爆，击败全部 2 名敌人"); the objective line
// keeps the step at hand, with its count, all the level long, in this order:
//   key        "拿到钥匙"          until the key is picked up
//   route      "到达目的地"        (a route without a key) until the player is
//                                  within kArrivalMetres of the destination
//   bombs      "安放炸弹 1/2"      until every bomb place is planted,
//              "引爆炸弹"          then until the level's bombs are set off
//   boss       "击败首领"          while the dissolving boss lives
//   enemies    "击败敌人 3/8"      until the level's count is down to 0; the
//                                  count grows with the enemies a generator adds
//   door       "打开大门"          until the door opens
//   done       "目标达成"          and the mission's clock stops
// A level with nothing to do (no placed set, or neither count nor objective
// object) shows neither line nor banner. Each step shows only while the
// steps before it are done, since the line is one line; the banner names all.

#include <string>
#include <vector>

#include "enemies/robotic_boss_wrapper.h"
#include "mission/level_placement_manager.h"
#include "objectives/bomb_adjuster.h"
#include "objectives/door_opening_script.h"
#include "objectives/key_collection_script.h"
#include "objectives/navigation_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/tactical/agent_health.h"
#include "platform/ui/text.h"

namespace game {

class ObjectiveHud : public sl::Behaviour {
  SL_COMPONENT(ObjectiveHud, sl::Behaviour)
  // The player is there within this many metres of a route's destination.
  static constexpr float kArrivalMetres = 3;

  // The component of the object tagged "LevelPlacementManager" while unset.
  sl::Ref<LevelPlacementManager> placement;
  sl::Ref<sl::Text> line;  // hidden (its object) when the level asks nothing
  sl::Ref<sl::Entity> banner;
  sl::Ref<sl::Text> bannerText;
  float bannerSeconds = 4;  // [Limits: >= 0]

  void Start() override;
  void Update() override;

  // The step at hand as the line says it; empty when there is nothing to do.
  std::string LineText();
  // The whole goal as the banner says it; empty when there is nothing to do.
  std::string GoalText() const;

 private:
  sl::Sequence HideBannerLater();
  bool KeyLeft() const;
  bool Arrived();
  int ZonesPlanted() const;
  bool BossAlive() const;
  void ShowLine(bool shown);

  bool placed_ = false;
  bool has_goal_ = false;  // the level asks for something
  int enemies_ = 0;        // to kill, as the table says; grows with the generators' extras
  int bombs_ = 0;
  int last_remaining_ = 0;
  bool arrived_ = false;
  bool done_ = false;
  std::vector<sl::Ref<BombAdjuster>> zones_;
  sl::Ref<DoorOpeningScript> door_;
  sl::Ref<KeyCollectionScript> key_;
  sl::Ref<NavigationManager> guide_;
  bool has_boss_ = false;
  sl::Ref<sl::AgentHealth> boss_;
};

}  // namespace game
