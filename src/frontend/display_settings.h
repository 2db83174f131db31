#pragma once
// The display settings, the game's own beside the spec'd ones: the graphics
// quality (low, medium, high; keys::kGraphicsQuality) and the frame-rate
// readout on the level's HUD (keys::kShowFrameRate), stored the moment they
// change and shown as they are stored, on the menu's settings panel and the
// level's pause panel alike.
//
// - When it wakes, it hands the stored quality to the engine's graphics
//   quality (platform/render/graphics_quality.h), so a scene is drawn at it
//   from its start, and shows or hides `frameRateReadout` as stored.
// - Each time it is enabled (its panel opens) it shows the stored values: the
//   stored quality's button in colour 1, the others in colour 0; the
//   frame-rate switch on or off (the toggle set without firing its event,
//   and the picture of onOffSprites, 0 off and 1 on). Showing writes nothing.
// - SetGraphicsQuality(level), 0 low to 2 high: stores the level's name,
//   shows it and hands it to the engine; another level changes nothing.
// - The frame-rate switch (BtnOnFrameRateClick flips it, OnFrameRateToggle
//   takes a toggle's state, ToggleFrameRate is the desktop's key): stores it,
//   shows or hides the readout, and every live panel shows it.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace game {

class DisplaySettings : public sl::Behaviour {
  SL_COMPONENT(DisplaySettings, sl::Behaviour)
  std::vector<sl::Ref<sl::Image>> qualityButtons;  // index = level, low first
  std::vector<glm::vec4> color;                    // 0 unselected, 1 selected
  sl::Ref<sl::Toggle> frameRateToggle;             // may be unset
  sl::Ref<sl::Image> frameRateImage;               // may be unset
  std::vector<sl::Sprite*> onOffSprites;           // 0 off, 1 on
  sl::Ref<sl::Entity> frameRateReadout;            // the HUD's; unset off a level

  void Awake() override;
  void OnEnable() override;

  void SetGraphicsQuality(int level);
  void BtnOnFrameRateClick();
  void OnFrameRateToggle(sl::Ref<sl::Toggle> t);
  void SetShowFrameRate(bool on);

  // The stored settings, as their readers take them.
  static sl::GraphicsLevel StoredQuality();
  static bool StoredShowFrameRate();
  // Flips the stored readout setting through the first live settings that
  // wire a readout (a level's): the desktop's key. False, changing nothing,
  // where there is none (the menu).
  static bool ToggleFrameRate();

 private:
  void ShowStored();
  void ShowQuality(sl::GraphicsLevel level);
  void ShowFrameRate(bool on);
};

}  // namespace game
