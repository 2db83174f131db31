/*
 * Drives the main menu from the profile store: Awake reads the saved values and paints the labels
 * and buttons, and the settings handlers write a new value and repaint at once. A level start
 * passes through OnEnvSelection, which leaves the environment ID in the UserStatsHolder, and then
 * GetClickLevelID, which adds the level and reads that ID back to choose the scene for LoadLevel.
 * BtnOnBack works out the current panel from which entity is active, so there is no separate panel
 * state to keep in step.
 */
#include "frontend/main_menu_manager.h"

#include <algorithm>

#include "adverts/ad_empty.h"
#include "audio/mm_sound_handler.h"
#include "audio/sound_setting.h"
#include "frontend/environments.h"
#include "platform/core/sequence.h"
#include "platform/store/store_registry.h"
#include "profile/balance.h"
#include "profile/profile_keys.h"
#include "profile/user_stats_holder.h"

namespace game {

SL_DEFINE_COMPONENT(MainMenuManager, sl::Behaviour) {
  b.Field("loadingScreen", &MainMenuManager::loadingScreen);
  b.Field("progressionBar", &MainMenuManager::progressionBar);
  b.Field("mmPanel", &MainMenuManager::mmPanel);
  b.Field("envSelectionPanel", &MainMenuManager::envSelectionPanel);
  b.Field("levelSelectionPanel", &MainMenuManager::levelSelectionPanel);
  b.Field("inventorySelectionPanel", &MainMenuManager::inventorySelectionPanel);
  b.Field("exitPanel", &MainMenuManager::exitPanel);
  b.Field("btnSetting", &MainMenuManager::btnSetting);
  b.Field("BG", &MainMenuManager::BG);
  b.Field("bgSprite", &MainMenuManager::bgSprite);
  b.Field("tempEnvID", &MainMenuManager::tempEnvID);
  b.Field("currentTextTM", &MainMenuManager::currentTextTM);
  b.Field("btnSensivity", &MainMenuManager::btnSensivity);
  b.Field("color", &MainMenuManager::color);
  b.Field("P_ProgressionCounter", &MainMenuManager::P_ProgressionCounter);
  b.Field("T_ProgressionCounter", &MainMenuManager::T_ProgressionCounter);
  b.Field("F_ProgressionCounter", &MainMenuManager::F_ProgressionCounter);
  b.Field("btnAutoFire", &MainMenuManager::btnAutoFire);
  b.Field("btnSound", &MainMenuManager::btnSound);
  b.Field("onOffSprites", &MainMenuManager::onOffSprites);
  b.Field("addMoney", &MainMenuManager::addMoney);
  b.Operation("OnEnvSelection", &MainMenuManager::OnEnvSelection);
  b.Operation("GetClickLevelID", &MainMenuManager::GetClickLevelID);
  b.Operation("BtnGamePlaySwitch", &MainMenuManager::BtnGamePlaySwitch);
  b.Operation("LoadLevel", &MainMenuManager::LoadLevel);
  b.Operation("BtnOnBack", &MainMenuManager::BtnOnBack);
  b.Operation("OnSensivityClick", &MainMenuManager::OnSensivityClick);
  b.Operation("SensivityController", &MainMenuManager::SensivityController);
  b.Operation("BtnOnAutoFireClick", &MainMenuManager::BtnOnAutoFireClick);
  b.Operation("BtnOnSoundClick", &MainMenuManager::BtnOnSoundClick);
  b.Operation("openStorePanel", &MainMenuManager::openStorePanel);
  b.Operation("addCash", &MainMenuManager::addCash);
  b.Operation("OnGameQuit", &MainMenuManager::OnGameQuit);
  b.Operation("BtnRateUs", &MainMenuManager::BtnRateUs);
  b.Operation("BtnMoreGame", &MainMenuManager::BtnMoreGame);
}

namespace {

sl::KeyValueStore& Profile() {
  return sl::StoreRegistry::Current();
}

void Log(const std::string& line) {
  sl::Engine::Get().log().Write(line);
}

// An unassigned panel counts as hidden here and is skipped by SetShown, so BtnOnBack copes with
// panels that are not set.
bool Shown(const sl::Ref<sl::Entity>& panel) {
  return panel && panel->activeSelf();
}

void SetShown(const sl::Ref<sl::Entity>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

void PlayMenuMusic() {
  if (MMSoundHandler* sound = MMSoundHandler::Instance.get()) sound->TriggerMMSound();
}

}  // namespace

void MainMenuManager::Awake() {
  Instance = sl::Ref<MainMenuManager>(this);
  ShowProgress(P_ProgressionCounter.get(), keys::kPoolEnvProgress);
  ShowProgress(T_ProgressionCounter.get(), keys::kTurrenEnvProgress);
  ShowProgress(F_ProgressionCounter.get(), keys::kForestEnvProgress);
  // Reached from a paused level, the menu would otherwise stand still.
  sl::Time& time = sl::Engine::Get().time();
  if (time.timeScale == 0) time.timeScale = 1;
  ShowToggle(btnAutoFire.get(), Profile().ReadInt(keys::kIsAutoFire) == 1);
  ShowToggle(btnSound.get(), Profile().ReadInt(keys::kIsSound) == 1);
  ShowBalance(Profile().ReadInt(keys::kCurrentCash));
  // Calls the display half only, so opening the menu does not write the sensitivity back to the
  // store.
  OnSensivityClick(Profile().ReadInt(keys::kSensivity));
  Log("isAK47  :" + std::to_string(Profile().ReadInt(keys::kIsAK47)));
}

void MainMenuManager::ShowProgress(sl::RichText* label, const char* key) {
  if (!label) return;
  // Caps only the displayed number, not the stored one: if kLevels were 10, a stored 12 would read
  // 10/10.
  const int progress = std::min(Profile().ReadInt(key), environments::kLevels);
  label->text = std::to_string(progress) + "/" + std::to_string(environments::kLevels);
}

void MainMenuManager::ShowToggle(sl::Image* button, bool on) {
  const std::size_t face = on ? 1 : 0;
  // A sprite list too short for the wanted face leaves the button's image as it was.
  if (button && face < onOffSprites.size()) button->overrideSprite = onOffSprites[face];
}

void MainMenuManager::ShowBalance(std::int32_t balance) {
  if (currentTextTM) currentTextTM->text = std::to_string(balance);
}

// ---------------------------------------------------------------- settings

void MainMenuManager::OnSensivityClick(int temp) {
  for (std::size_t i = 0; i < btnSensivity.size(); ++i) {
    // The comparison is made in int so that a negative temp matches no button. With three buttons
    // and temp 1 the picks are 0, 1, 0.
    const std::size_t pick = static_cast<int>(i) == temp ? 1 : 0;
    if (btnSensivity[i] && pick < color.size()) btnSensivity[i]->color = color[pick];
  }
}

void MainMenuManager::SensivityController(int temp) {
  Profile().WriteInt(keys::kSensivity, temp);
  OnSensivityClick(temp);
}

void MainMenuManager::BtnOnAutoFireClick() {
  // A stored value other than 1 counts as off, matching the test in Awake, so a tap on such a
  // value stores 1.
  const bool on = Profile().ReadInt(keys::kIsAutoFire) != 1;
  Profile().WriteInt(keys::kIsAutoFire, on ? 1 : 0);
  ShowToggle(btnAutoFire.get(), on);
}

void MainMenuManager::BtnOnSoundClick() {
  const bool on = Profile().ReadInt(keys::kIsSound) != 1;
  Profile().WriteInt(keys::kIsSound, on ? 1 : 0);
  ShowToggle(btnSound.get(), on);
  // The store records sound on while the audio side takes muted, hence the negation.
  SetSoundMuted(!on);
}

void MainMenuManager::SetSoundMuted(bool muted) {
  // Without a live sound handler the mute goes through the free function, so the setting is
  // applied either way.
  if (MMSoundHandler* sound = MMSoundHandler::Instance.get())
    sound->SetAllAudioSource(muted);
  else
    SetEveryAudioSourceMuted(muted);
}

// ---------------------------------------------------------------- environment and level

void MainMenuManager::OnEnvSelection(int ID) {
  Log(" ID");
  // The ID is kept twice: tempEnvID feeds the level selection panel, while the holder's copy is
  // the one GetClickLevelID starts from. Without a holder only the first is updated.
  tempEnvID = ID;
  if (UserStatsHolder* holder = UserStatsHolder::Instance.get()) holder->selectedEnvID = ID;
}

void MainMenuManager::GetClickLevelID(int levelID) {
  // Without the holder the level could not reach the level scene.
  UserStatsHolder* holder = UserStatsHolder::Instance.get();
  if (!holder) return;
  // Stored before the switch below, so the holder already has the level when the load begins.
  holder->selectedLevelID = levelID;
  BtnGamePlaySwitch(holder->selectedEnvID);
}

void MainMenuManager::BtnGamePlaySwitch(int envID) {
  // An ID without a scene gives null and starts nothing, so the loading screen does not appear.
  if (const char* scene = environments::SceneOf(envID)) StartSequence(LoadLevel(scene));
}

// The name is taken by value so that the sequence owns its copy and does not depend on the
// caller's string.
sl::Sequence MainMenuManager::LoadLevel(std::string sceneName) {
  SetShown(loadingScreen, true);
  std::shared_ptr<const sl::SceneLoadProgress> load;
  try {
    load = sl::Engine::Get().LoadSceneAsync(sceneName);
  } catch (const sl::SceneError& error) {
    Log(error.what());
    SetShown(loadingScreen, false);
    co_return;
  }
  // The loop reads its own local pointer, so the progress object stays alive even if another level
  // start replaces asyncLoadLevel in the meantime.
  asyncLoadLevel = load;
  // The finished load replaces the menu and ends this sequence with it.
  while (!load->isDone) {
    // Dividing by the 0.9 end value stretches the fill over the whole bar: a progress of 0.45
    // fills half of it and 0.9 fills it completely.
    if (progressionBar) progressionBar->SetFillAmount(load->progress / kLoadProgressEnd);
    co_await sl::NextFrame();
  }
}

// ---------------------------------------------------------------- panels

void MainMenuManager::BtnOnBack() {
  // The first active panel in this order decides, and one press moves back a single step. On the
  // main panel there is nothing to go back to, so the exit panel opens on top of it.
  if (Shown(mmPanel)) {
    SetShown(exitPanel, true);
  } else if (Shown(envSelectionPanel)) {
    SetShown(envSelectionPanel, false);
    SetShown(mmPanel, true);
    SetShown(btnSetting, true);
  } else if (Shown(levelSelectionPanel)) {
    PlayMenuMusic();
    SetShown(levelSelectionPanel, false);
    SetShown(envSelectionPanel, true);
    // This step ends on environment selection rather than the main panel, so the settings button
    // stays hidden.
    SetShown(btnSetting, false);
  } else if (Shown(inventorySelectionPanel)) {
    PlayMenuMusic();
    SetShown(inventorySelectionPanel, false);
    SetShown(mmPanel, true);
    SetShown(btnSetting, true);
    if (BG) BG->overrideSprite = bgSprite;
  }
}

// ---------------------------------------------------------------- add money and quit

void MainMenuManager::openStorePanel() {
  SetShown(addMoney, true);
}

std::int32_t MainMenuManager::PayAdvertReward() {
  // The balance is changed before a menu is looked up, so the payment does not depend on one being
  // open. The live menu may be another instance than the one that asked.
  const std::int32_t balance = ChangeBalance(kAdvertReward);
  if (MainMenuManager* live = Instance.get()) live->ShowBalance(balance);
  return balance;
}

void MainMenuManager::addCash() {
  AdEmpty* bridge = AdEmpty::Instance.get();
  if (!bridge) return;
  // The reply may come after this menu's scene was unloaded: the action holds
  // the menu weakly and pays whatever became of it.
  bridge->ShowRewardPanel("", [asker = sl::Ref<MainMenuManager>(this)] {
    // Paid before the asking menu is tested, since that test guards only the display. If the asker
    // is also the live menu, its label is simply set twice to the same balance.
    const std::int32_t balance = PayAdvertReward();
    if (MainMenuManager* menu = asker.get()) {
      menu->ShowBalance(balance);
      SetShown(menu->addMoney, false);
    }
    Log("You own" + std::to_string(balance));
  });
}

void MainMenuManager::OnGameQuit() {
  Log("退出");
  // Closing the application is the platform side's answer to the request.
  if (AdEmpty* bridge = AdEmpty::Instance.get())
    bridge->ADShowQuit();
  else
    AdEmpty::ADShowQuit_Static();
}

}  // namespace game
