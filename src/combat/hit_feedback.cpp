/*
 * Shows and times the HUD's hit and kill marks. Hits arrive through a subscription to the player's
 * roundHit, made in Start and dropped in OnDestroy; kills arrive through the static NoteFall,
 * which finds the live HUD by `instance`. Both only switch a mark on and store an end time, and
 * Update switches it off once game time reaches that.
 */
#include "combat/hit_feedback.h"

#include "combat/game_bullet.h"
#include "enemies/enemy_ai.h"
#include "platform/core/engine.h"
#include "platform/tactical/agent_health.h"

namespace game {

SL_DEFINE_COMPONENT(HitFeedback, sl::Behaviour) {
  b.Field("player", &HitFeedback::player);
  b.Field("hitMarker", &HitFeedback::hitMarker);
  b.Field("headshotMarker", &HitFeedback::headshotMarker);
  b.Field("killMark", &HitFeedback::killMark);
  b.Field("hitMarkerTime", &HitFeedback::hitMarkerTime).AtLeast(0);
  b.Field("killMarkTime", &HitFeedback::killMarkTime).AtLeast(0);
  b.Operation("ShowHit", &HitFeedback::ShowHit);
  b.Operation("ShowKill", &HitFeedback::ShowKill);
}

void HitFeedback::Awake() {
  instance = sl::Ref<HitFeedback>(this);
}

void HitFeedback::Start() {
  Follow();
}

void HitFeedback::OnDestroy() {
  // Uses the reference kept at subscription, because `player` is a field that may since point
  // elsewhere.
  if (followed_) followed_->roundHit.Unsubscribe(hit_hook_);
}

void HitFeedback::Follow() {
  if (!player)
    if (sl::Entity* tagged = sl::Engine::Get().FindWithTag("Player"))
      player = tagged->GetComponent<sl::PlayerEvents>();
  // Start makes the only attempt: with no player found by then, no hit is ever reported here.
  if (!player) return;
  followed_ = player;
  const sl::Ref<HitFeedback> self(this);
  hit_hook_ = player->roundHit.Subscribe([self](const sl::RaycastHit& hit) {
    // MadeHeadshot reads the collider the damage step switched off, so this report has to come
    // after that step.
    if (self) self->ShowHit(GameBullet::MadeHeadshot(hit));
  });
}

double HitFeedback::Now() const {
  return sl::Engine::Get().time().time;
}

void HitFeedback::ShowHit(bool headshot) {
  // A hit at 10.0 s with 0.2 s shows until 10.2; another at 10.1 moves the end to 10.3 rather than
  // adding to it.
  hit_until_ = Now() + hitMarkerTime;
  if (hitMarker) hitMarker->SetActive(!headshot);
  if (headshotMarker) headshotMarker->SetActive(headshot);
}

void HitFeedback::ShowKill() {
  kill_until_ = Now() + killMarkTime;
  if (killMark) killMark->SetActive(true);
}

// The end times start at 0, so marks left active in the scene are hidden on the first update.
void HitFeedback::Update() {
  const double now = Now();
  if (now >= hit_until_) {
    if (hitMarker && hitMarker->activeSelf()) hitMarker->SetActive(false);
    if (headshotMarker && headshotMarker->activeSelf()) headshotMarker->SetActive(false);
  }
  if (now >= kill_until_ && killMark && killMark->activeSelf()) killMark->SetActive(false);
}

bool HitFeedback::IsCountedEnemy(const sl::DamageHandler& fallen) {
  const auto* agent = dynamic_cast<const sl::AgentHealth*>(&fallen);
  return agent && dynamic_cast<const EnemyAI*>(agent->ai()) != nullptr;
}

// The instigator may be a child object of the player, so the search goes up through its parents
// before comparing. A blow without an instigator, or a HUD without a player, counts as not the
// player's.
bool HitFeedback::ByPlayer(const sl::DamageInfo& blow) const {
  if (!blow.instigator || !player) return false;
  return blow.instigator->GetComponentInParent<sl::PlayerEvents>() == player.get();
}

// Called for deaths in general, so it must cope with having no HUD, and then does nothing.
void HitFeedback::NoteFall(sl::DamageHandler& fallen, const sl::DamageInfo& blow) {
  HitFeedback* live = instance.get();
  if (live && live->ByPlayer(blow) && IsCountedEnemy(fallen)) live->ShowKill();
}

}  // namespace game
