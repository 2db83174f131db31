/*
 * Start picks the played level's set and copies its counts and objective components into private
 * fields; GoalText builds the banner from them once, and LineText, run again each frame by Update,
 * walks the steps in order and returns the first one unfinished. The placement must have run
 * first, as the set's active state and remainingEnemy are read in Start. While placed_ stays false
 * both texts are empty and nothing is shown. LineText also changes state: it grows enemies_,
 * latches arrival through Arrived and stops the mission clock.
 */
#include "objectives/objective_hud.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "mission/mission_statistics.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(ObjectiveHud, sl::Behaviour) {
  b.Field("placement", &ObjectiveHud::placement);
  b.Field("line", &ObjectiveHud::line);
  b.Field("banner", &ObjectiveHud::banner);
  b.Field("bannerText", &ObjectiveHud::bannerText);
  b.Field("bannerSeconds", &ObjectiveHud::bannerSeconds).AtLeast(0);
  // After the level placement's first run, which switches on the played
  // level's set and takes its counts from the tables.
  b.FirstRunOrder(1);
}

namespace {

std::string Count(int done, int of) {
  return std::to_string(done) + "/" + std::to_string(of);
}

}  // namespace

void ObjectiveHud::Start() {
  if (!placement)
    if (sl::Entity* tagged = sl::Engine::Get().FindWithTag("LevelPlacementManager"))
      placement = tagged->GetComponent<LevelPlacementManager>();
  const int n = placement && placement->mainMenuData ? placement->mainMenuData->selectedLevelID : 0;
  // Any level number may come from a script: only 1 and up name a set.
  const std::size_t index = n >= 1 ? static_cast<std::size_t>(n) - 1 : 0;
  // Level 1 is child 0 of the placement's object; without a placement or its menu data n is 0 and
  // no set is looked up, so placement is not dereferenced.
  sl::Entity* set = n >= 1 ? placement->entity().child(index) : nullptr;
  if (set && set->activeSelf() && index < placement->EnemiesInlevel.size() &&
      index < placement->bombInLevel.size()) {
    placed_ = true;
    enemies_ = std::max(placement->EnemiesInlevel[index], 0);
    bombs_ = std::max(placement->bombInLevel[index], 0);
    // The starting count is the baseline against which LineText later spots added enemies.
    last_remaining_ = placement->remainingEnemy;
    for (BombAdjuster* zone : set->GetComponentsInChildren<BombAdjuster>(true))
      zones_.emplace_back(zone);
    door_ = set->GetComponentInChildren<DoorOpeningScript>(true);
    key_ = set->GetComponentInChildren<KeyCollectionScript>(true);
    guide_ = set->GetComponentInChildren<NavigationManager>(true);
    // Stops at the first wrapper whose agent has health. has_boss_ is set even if none has, so the
    // goal can name a boss while BossAlive stays false.
    for (RoboticBossWrapper* wrapper : set->GetComponentsInChildren<RoboticBossWrapper>(true)) {
      has_boss_ = true;
      sl::Entity* agent = wrapper->enemyController.get();
      if (agent) boss_ = agent->GetComponent<sl::AgentHealth>();
      if (boss_) break;
    }
  }
  const std::string goal = GoalText();
  has_goal_ = !goal.empty();
  if (bannerText) bannerText->text = goal;
  if (banner) banner->SetActive(!goal.empty());
  if (!goal.empty() && banner) StartSequence(HideBannerLater());
  ShowLine(!goal.empty());
  if (!goal.empty() && line) line->text = LineText();
}

sl::Sequence ObjectiveHud::HideBannerLater() {
  co_await sl::WaitSeconds(bannerSeconds);
  if (banner) banner->SetActive(false);
}

void ObjectiveHud::ShowLine(bool shown) {
  if (line) line->entity().SetActive(shown);
}

void ObjectiveHud::Update() {
  if (!placed_ || !line) return;
  const std::string text = LineText();
  if (text.empty()) return;
  if (line->text != text) line->text = text;
}

bool ObjectiveHud::KeyLeft() const {
  return key_ && key_->entity().activeInHierarchy();
}

// Arrival is latched: walking away later does not bring the route step back. No guide counts as
// arrived; a missing player or destination counts as not yet.
bool ObjectiveHud::Arrived() {
  if (arrived_ || !guide_) return true;
  const std::size_t at = static_cast<std::size_t>(guide_->distPoint);
  const sl::Entity* player = guide_->playerTransform.get();
  const sl::Entity* goal =
      at < guide_->destinationPoint.size() ? guide_->destinationPoint[at].get() : nullptr;
  if (!player || !goal) return false;
  arrived_ =
      glm::distance(player->transform().position(), goal->transform().position()) <= kArrivalMetres;
  return arrived_;
}

int ObjectiveHud::ZonesPlanted() const {
  // A zone removes itself once its bomb is planted.
  return static_cast<int>(std::count_if(zones_.begin(), zones_.end(), [](const auto& zone) {
    return !zone || !zone->entity().activeSelf();
  }));
}

bool ObjectiveHud::BossAlive() const {
  // The agent's object is removed at the end of its death: gone counts as dead.
  return boss_ && boss_->health > 0 && !boss_->deathStarted();
}

std::string ObjectiveHud::GoalText() const {
  if (!placed_) return {};
  std::vector<std::string> parts;
  if (key_)
    parts.push_back(guide_ ? "沿路标拿到钥匙" : "拿到钥匙");
  else if (guide_)
    parts.push_back("到达目的地");
  if (bombs_ > 0) parts.push_back("安放 " + std::to_string(bombs_) + " 枚炸弹并引爆");
  // The boss is one of enemies_, so with 8 the text names the boss and 7 others.
  if (has_boss_)
    parts.push_back(enemies_ > 1 ? "击败首领和其余 " + std::to_string(enemies_ - 1) + " 名敌人"
                                 : std::string("击败首领"));
  else if (enemies_ > 0)
    parts.push_back("击败全部 " + std::to_string(enemies_) + " 名敌人");
  if (door_) parts.push_back(parts.empty() ? "打开大门" : "然后打开大门");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "，") + part;
  return text;
}

std::string ObjectiveHud::LineText() {
  if (!placed_) return {};
  // With enemies_ 8 and the count going from 5 to 6, enemies_ becomes 9 and the line reads 3/9, so
  // the kills shown stay at 3.
  const int remaining = placement ? placement->remainingEnemy : 0;
  // A generator's extra trooper raises the count; only deaths lower it.
  if (remaining > last_remaining_) enemies_ += remaining - last_remaining_;
  last_remaining_ = remaining;
  if (KeyLeft()) return "拿到钥匙";
  if (!key_ && guide_ && !Arrived()) return "到达目的地";
  if (bombs_ > 0) {
    // With 3 zones and 2 bombs, min keeps the text at 2/2 until the third zone is planted.
    const int planted = ZonesPlanted();
    if (planted < static_cast<int>(zones_.size()))
      return "安放炸弹 " + Count(std::min(planted, bombs_), bombs_);
    if (placement && placement->remainingBomb > 0) return "引爆炸弹";
  }
  if (BossAlive()) return "击败首领";
  if (enemies_ > 0 && remaining > 0)
    return "击败敌人 " + Count(std::clamp(enemies_ - remaining, 0, enemies_), enemies_);
  if (door_ && !door_->progressionDone) return "打开大门";
  if (!has_goal_) return {};
  // done_ makes the clock stop once, though this text is returned every frame.
  if (!done_) {
    done_ = true;
    if (MissionStatistics* stats = MissionStatistics::instance.get()) stats->StopClock();
  }
  return "目标达成";
}

}  // namespace game
