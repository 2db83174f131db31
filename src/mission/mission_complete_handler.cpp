#include "mission/mission_complete_handler.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "mission/level_manager_script.h"
#include "platform/core/engine.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {
namespace {

// The whole text as a decimal integer ("-" allowed, nothing around it).
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Null for an environment id without a progress key.
const char* ProgressKeyOf(int env) {
  switch (env) {
    case 1:
      return keys::kPoolEnvProgress;
    case 2:
      return keys::kTurrenEnvProgress;
    case 3:
      return keys::kForestEnvProgress;
    default:
      return nullptr;
  }
}

}  // namespace

SL_DEFINE_COMPONENT(MissionCompleteHandler, sl::Behaviour) {
  b.Field("RewardedAmount", &MissionCompleteHandler::RewardedAmount);
  b.Field("cashTM", &MissionCompleteHandler::cashTM);
  b.Field("getRewardedAmount", &MissionCompleteHandler::getRewardedAmount);
  b.Field("crossHair", &MissionCompleteHandler::crossHair);
  b.Field("statsHolder", &MissionCompleteHandler::statsHolder);
  b.Field("soundHandler", &MissionCompleteHandler::soundHandler);
  b.Field("btnNext", &MissionCompleteHandler::btnNext);
  b.Operation("AddCash", &MissionCompleteHandler::AddCash);
}

void MissionCompleteHandler::Awake() {
  sl::Entity* holder = sl::Engine::Get().FindWithTag("MainDataHolder");
  statsHolder = holder ? holder->GetComponent<UserStatsHolder>() : nullptr;
}

void MissionCompleteHandler::OnEnable() {
  if (LevelManagerScript::instance) LevelManagerScript::instance->StopAllAudioSource();
  PlayCompletionMusic();

  // Without a choice holder no level is known: nothing is paid or unlocked.
  const int level = statsHolder ? statsHolder->selectedLevelID : 0;
  const int env = statsHolder ? statsHolder->selectedEnvID : 0;
  // A level outside the table is no real completion: it pays and unlocks nothing.
  const bool inTable = level >= 1 && static_cast<std::size_t>(level) <= RewardedAmount.size();
  getRewardedAmount = inTable ? RewardedAmount[static_cast<std::size_t>(level - 1)] : 0;
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  // The reward and the unlock are one event: a kill between them must not
  // leave the cash paid and the next level locked.
  sl::StoreTransaction completion(store);
  // Held at the int limit rather than wrapping to a negative balance.
  const std::int64_t cash =
      std::int64_t{store.ReadInt(keys::kCurrentCash)} + std::int64_t{getRewardedAmount};
  store.WriteInt(keys::kCurrentCash, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                         cash, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max())));

  if (crossHair) crossHair->SetActive(false);
  StartSequence(AddCash(getRewardedAmount, kCountUpStep));

  if (level == kLastLevel) {
    if (btnNext) btnNext->SetActive(false);
    return;
  }
  if (inTable) RaiseProgress(env, level);
}

void MissionCompleteHandler::PlayCompletionMusic() {
  if (!soundHandler || !soundHandler->source) return;
  const auto& clips = soundHandler->BGSoundsEffect;
  if (clips.size() <= static_cast<std::size_t>(kCompleteMusic)) return;
  sl::AudioSource& music = *soundHandler->source;
  music.clip = clips[kCompleteMusic];
  music.volume = kMusicVolume;
  music.Play();
}

void MissionCompleteHandler::RaiseProgress(int env, int level) {
  const char* key = ProgressKeyOf(env);
  if (!key) return;
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  // Replaying an earlier level (progress above it) unlocks nothing new.
  if (store.ReadInt(key) == level) store.WriteInt(key, level + 1);
}

sl::Sequence MissionCompleteHandler::AddCash(int amount, int multiplier) {
  if (multiplier < 1) co_return;
  // 64 bits: a total close to the int limit must not wrap and count forever.
  for (std::int64_t total = 0; total < amount; total += multiplier) {
    co_await sl::WaitSeconds(kCountUpStepSeconds);
    if (!cashTM) co_return;
    const std::optional<std::int64_t> shown = ParseDecimal(cashTM->text);
    if (!shown || *shown > std::numeric_limits<std::int64_t>::max() - multiplier) co_return;
    cashTM->text = std::to_string(*shown + multiplier);
    if (GamePlaySoundHandler* sound = GamePlaySoundHandler::OfTaggedObject())
      sound->PlayRandomCoinEffect();
  }
}

}  // namespace game
