/*
 * Maps a stored or clicked sensitivity level to a pair of look speeds, while an unknown level
 * leaves the present pair as it is.
 */
#include "mission/game_touch_look.h"

#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(GameTouchLook, sl::TouchLook) {
  b.Operation("ApplyLevel", &GameTouchLook::ApplyLevel);
}

std::optional<glm::vec2> GameTouchLook::SensitivityOfLevel(int level) {
  switch (level) {
    case 0:
      return glm::vec2{0.15f, 0.1f};
    case 1:
      return glm::vec2{0.3f, 0.2f};
    case 2:
      return glm::vec2{0.4f, 0.3f};
    default:
      return std::nullopt;
  }
}

// The base start goes first, so the stored level's speeds are written last.
void GameTouchLook::Start() {
  sl::TouchLook::Start();
  Instance = sl::Ref<GameTouchLook>(this);
  ApplyLevel(sl::StoreRegistry::Current().ReadInt(keys::kSensivity));
}

bool GameTouchLook::ApplyLevel(int level) {
  const std::optional<glm::vec2> s = SensitivityOfLevel(level);
  if (s) rotationSensitivity = *s;
  return s.has_value();
}

}  // namespace game
