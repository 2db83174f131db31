/*
 * Keeps two display choices in the current store and carries them from there to the engine and the
 * panels. The two Stored functions are the one way in for reading, and they settle what unusable
 * values mean. A change is written first and then painted, and the painting helpers take the value
 * as an argument, so opening a panel and changing a setting share the same code.
 */
#include "frontend/display_settings.h"

#include "platform/core/engine.h"
#include "platform/store/store_registry.h"
#include "platform/ui/frame_rate_meter.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(DisplaySettings, sl::Behaviour) {
  b.Field("qualityButtons", &DisplaySettings::qualityButtons);
  b.Field("color", &DisplaySettings::color);
  b.Field("frameRateToggle", &DisplaySettings::frameRateToggle);
  b.Field("frameRateImage", &DisplaySettings::frameRateImage);
  b.Field("onOffSprites", &DisplaySettings::onOffSprites);
  b.Field("frameRateReadout", &DisplaySettings::frameRateReadout);
  b.Operation("SetGraphicsQuality", &DisplaySettings::SetGraphicsQuality);
  b.Operation("BtnOnFrameRateClick", &DisplaySettings::BtnOnFrameRateClick);
  b.Operation("OnFrameRateToggle", &DisplaySettings::OnFrameRateToggle);
  b.Operation("SetShowFrameRate", &DisplaySettings::SetShowFrameRate);
}

sl::GraphicsLevel DisplaySettings::StoredQuality() {
  const std::string stored = sl::StoreRegistry::Current().ReadText(keys::kGraphicsQuality);
  // A stored text that names no level falls back to medium.
  return sl::GraphicsLevelNamed(stored).value_or(sl::GraphicsLevel::kMedium);
}

bool DisplaySettings::StoredShowFrameRate() {
  // Exactly 1 means on; any other number reads as off.
  return sl::StoreRegistry::Current().ReadInt(keys::kShowFrameRate) == 1;
}

void DisplaySettings::Awake() {
  sl::Engine& engine = sl::Engine::Get();
  sl::GraphicsQuality::Of(engine).Set(StoredQuality());
  // Quality is set before this return because a panel without a readout must still apply it.
  if (!frameRateReadout) return;
  // Counting from the level's start, so the readout has a rate the moment it shows.
  sl::FrameRateMeter::Of(engine);
  frameRateReadout->SetActive(StoredShowFrameRate());
}

void DisplaySettings::OnEnable() {
  ShowStored();
}

void DisplaySettings::ShowStored() {
  ShowQuality(StoredQuality());
  ShowFrameRate(StoredShowFrameRate());
}

void DisplaySettings::ShowQuality(sl::GraphicsLevel level) {
  for (std::size_t i = 0; i < qualityButtons.size(); ++i) {
    // The button's position is compared with the level's number: for level 2 and three buttons the
    // picks are 0, 0, 1. If the colour list is too short for a pick, that button keeps its colour.
    const std::size_t pick = static_cast<int>(i) == static_cast<int>(level) ? 1 : 0;
    if (qualityButtons[i] && pick < color.size()) qualityButtons[i]->color = color[pick];
  }
}

void DisplaySettings::ShowFrameRate(bool on) {
  if (frameRateToggle) frameRateToggle->SetIsOnWithoutNotify(on);
  const std::size_t face = on ? 1 : 0;
  if (frameRateImage && face < onOffSprites.size()) frameRateImage->sprite = onOffSprites[face];
}

void DisplaySettings::SetGraphicsQuality(int level) {
  // Tested before the cast, so a number outside the three levels never reaches the store or the
  // engine.
  if (level < 0 || level > 2) return;
  const auto chosen = static_cast<sl::GraphicsLevel>(level);
  sl::StoreRegistry::Current().WriteText(keys::kGraphicsQuality, sl::NameOf(chosen));
  ShowQuality(chosen);
  sl::GraphicsQuality::Of(sl::Engine::Get()).Set(chosen);
}

void DisplaySettings::BtnOnFrameRateClick() {
  // Flips what is stored, not what the switch happens to show.
  SetShowFrameRate(!StoredShowFrameRate());
}

void DisplaySettings::OnFrameRateToggle(sl::Ref<sl::Toggle> t) {
  if (t) SetShowFrameRate(t->isOn());
}

void DisplaySettings::SetShowFrameRate(bool on) {
  sl::StoreRegistry::Current().WriteInt(keys::kShowFrameRate, on ? 1 : 0);
  for (DisplaySettings* live : sl::Engine::Get().FindObjectsOfType<DisplaySettings>()) {
    if (live->frameRateReadout) live->frameRateReadout->SetActive(on);
    live->ShowFrameRate(on);
  }
  // Repeated for this object so that it is updated whether or not the search lists it; setting the
  // same state twice does no harm.
  if (frameRateReadout) frameRateReadout->SetActive(on);
  ShowFrameRate(on);
}

bool DisplaySettings::ToggleFrameRate() {
  for (DisplaySettings* live : sl::Engine::Get().FindObjectsOfType<DisplaySettings>())
    if (live->frameRateReadout) {
      // Goes through the click path, so the value is stored and spread to the other panels.
      // Returning at once matters: a second live readout would flip the setting straight back.
      live->BtnOnFrameRateClick();
      return true;
    }
  return false;
}

}  // namespace game
