/*
 * Keeps a mission's clock and its counts of shots, hits, headshots and kills. Start subscribes to
 * the player's shot and round-hit messages; OnShot opens a shot, and the round hits that follow
 * are credited to it at most once. Kills arrive separately through the static CountFall, which
 * finds the live object through instance.
 */
#include "mission/mission_statistics.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

SL_DEFINE_COMPONENT(MissionStatistics, sl::Behaviour) {
  b.Field("player", &MissionStatistics::player);
  b.Field("shots", &MissionStatistics::shots);
  b.Field("hits", &MissionStatistics::hits);
  b.Field("headshots", &MissionStatistics::headshots);
  b.Field("kills", &MissionStatistics::kills);
  b.Field("seconds", &MissionStatistics::seconds);
  b.Field("clockStopped", &MissionStatistics::clockStopped);
  b.Operation("StopClock", &MissionStatistics::StopClock);
}

void MissionStatistics::Awake() {
  instance = sl::Ref<MissionStatistics>(this);
}

void MissionStatistics::Start() {
  start_ = Now();
  Follow();
}

void MissionStatistics::OnDestroy() {
  // Unsubscribes from followed_, the object the hooks were made on, since the bound player field
  // may have changed or never been set.
  if (!followed_) return;
  followed_->shot.Unsubscribe(shot_hook_);
  followed_->roundHit.Unsubscribe(hit_hook_);
}

void MissionStatistics::Follow() {
  if (!player)
    if (sl::Entity* tagged = sl::Engine::Get().FindWithTag("Player"))
      player = tagged->GetComponent<sl::PlayerEvents>();
  if (!player) return;
  followed_ = player;
  // The hooks hold a Ref and test it, so a message that comes after this component is gone does
  // nothing.
  const sl::Ref<MissionStatistics> self(this);
  shot_hook_ = player->shot.Subscribe([self] {
    if (self) self->OnShot();
  });
  hit_hook_ = player->roundHit.Subscribe([self](const sl::RaycastHit& hit) {
    if (self) self->OnRoundHit(hit);
  });
}

void MissionStatistics::Update() {
  if (clockStopped) return;
  seconds = static_cast<float>(Now() - start_);
  if (player && player->dead.active()) StopClock();
}

void MissionStatistics::StopClock() {
  // The first stop wins: later calls leave the recorded time as it was.
  if (clockStopped) return;
  seconds = static_cast<float>(Now() - start_);
  clockStopped = true;
}

int MissionStatistics::AccuracyPercent() const {
  if (shots <= 0) return -1;
  // Multiplied in 64 bits before dividing, so 2 hits of 3 shots give 200 / 3 = 66.
  return static_cast<int>(static_cast<long long>(hits) * 100 / shots);
}

void MissionStatistics::OnShot() {
  ++shots;
  shot_open_ = true;
  // Clearing both flags lets the new shot earn one hit and one headshot of its own.
  shot_hit_ = shot_headshot_ = false;
}

void MissionStatistics::OnRoundHit(const sl::RaycastHit& hit) {
  if (!shot_open_) return;  // a round no shot of the player's sent
  // Three pellets of one shot striking add one hit; a later pellet can still add the headshot.
  if (!shot_hit_) {
    shot_hit_ = true;
    ++hits;
  }
  if (!shot_headshot_ && hit.collider && hit.entity().CompareTag(kHeadTag)) {
    shot_headshot_ = true;
    ++headshots;
  }
}

void MissionStatistics::CountFall(sl::DamageHandler& fallen, const sl::DamageInfo& /*blow*/) {
  MissionStatistics* live = instance.get();
  if (!live) return;
  // The player's own fall is the mission's end, not a kill.
  if (live->player && &fallen.entity() == &live->player->entity()) return;
  if (fallen.entity().CompareTag("Player")) return;
  ++live->kills;
}

double MissionStatistics::Now() const {
  return sl::Engine::Get().time().time;
}

}  // namespace game
