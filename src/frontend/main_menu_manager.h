#pragma once
// The main menu: the cash balance and the three environments' progress, the
// sound, fire mode and sensitivity settings (stored the moment they change),
// the moves between the menu's panels, the start of a level behind the loading
// screen, the rewarded advert worth 5000 cash and the quit request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"

namespace game {

class MainMenuManager : public sl::Behaviour {
  SL_COMPONENT(MainMenuManager, sl::Behaviour)
  // Cash paid for one confirmed rewarded advert, here and in a level.
  static constexpr std::int32_t kAdvertReward = 5000;
  // An asynchronous load reports at most this much progress before it is done.
  static constexpr float kLoadProgressEnd = 0.9f;

  static inline sl::Ref<MainMenuManager> Instance;

  sl::Ref<sl::Entity> loadingScreen;
  sl::Ref<sl::Image> progressionBar;  // its fill is the load's share done
  sl::Ref<sl::Entity> mmPanel;
  sl::Ref<sl::Entity> envSelectionPanel;
  sl::Ref<sl::Entity> levelSelectionPanel;
  sl::Ref<sl::Entity> inventorySelectionPanel;
  sl::Ref<sl::Entity> exitPanel;
  sl::Ref<sl::Entity> btnSetting;  // visible on the main panel only
  sl::Ref<sl::Image> BG;
  sl::Sprite* bgSprite = nullptr;  // the main panel's background
  int tempEnvID = 0;               // last environment chosen in this menu; 0 none
  sl::Ref<sl::RichText> currentTextTM;
  std::vector<sl::Ref<sl::Image>> btnSensivity;  // index = sensitivity level [Limits: 3 entries]
  std::vector<glm::vec4> color;                  // 0 unselected, 1 selected [Limits: 2 entries]
  sl::Ref<sl::RichText> P_ProgressionCounter;
  sl::Ref<sl::RichText> T_ProgressionCounter;
  sl::Ref<sl::RichText> F_ProgressionCounter;
  sl::Ref<sl::Image> btnAutoFire;
  sl::Ref<sl::Image> btnSound;
  std::vector<sl::Sprite*> onOffSprites;                        // 0 off, 1 on [Limits: 2 entries]
  std::shared_ptr<const sl::SceneLoadProgress> asyncLoadLevel;  // the last level start's load
  sl::Ref<sl::Entity> addMoney;

  void Awake() override;

  void OnEnvSelection(int ID);
  void GetClickLevelID(int levelID);
  void BtnGamePlaySwitch(int envID);
  // Shows the loading screen and loads the scene, filling the bar each frame
  // until the load is done. A scene the build does not have is logged and
  // loads nothing; the menu stays as it was.
  sl::Sequence LoadLevel(std::string sceneName);
  void BtnOnBack();
  // Highlights button `temp` without storing it; a `temp` outside the list
  // leaves every button unselected.
  void OnSensivityClick(int temp);
  void SensivityController(int temp);
  void BtnOnAutoFireClick();
  void BtnOnSoundClick();
  void openStorePanel();
  // Asks the advert bridge for a rewarded advert. A confirmed reward pays
  // kAdvertReward even when this menu is gone by then (the player left while
  // the advert played); only a menu still alive shows it and closes its panel.
  void addCash();
  void OnGameQuit();
  void BtnRateUs() {}
  void BtnMoreGame() {}

  // Shows `balance` on the cash label.
  void ShowBalance(std::int32_t balance);
  // Pays one confirmed advert reward into the balance; the live menu, if a
  // menu is open, shows the new balance. Returns it.
  static std::int32_t PayAdvertReward();

 private:
  void ShowToggle(sl::Image* button, bool on);
  void ShowProgress(sl::RichText* label, const char* key);
  void SetSoundMuted(bool muted);
};

}  // namespace game
