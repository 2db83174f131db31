#pragma once
// The level's HUD controller and hub: firing mode, zoom, crouch, reload,
// look sensitivity, the pause panel's sound toggle, pause, the headshot logo,
// scene loads behind the loading screen, the next-level button and the sound
// effects other components ask for, and the add-cash panel's rewarded advert.
// The HUD never moves the player: it sets the input component's flags, which
// the input turns into activities.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/fps/pain_overlay.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/toggle.h"

namespace game {

class LevelManagerScript : public sl::Behaviour {
  SL_COMPONENT(LevelManagerScript, sl::Behaviour)
  static constexpr sl::OpName kDisableHeadshotLogo{"DisableHeadshotLogo"};
  static constexpr sl::OpName kEnablingEnemyAnimation{"EnablingEnemyAnimation"};
  static constexpr double kHeadshotLogoSeconds = 0.8;
  static constexpr float kHeadshotVolume = 0.6f;
  static constexpr float kFireSoundVolume = 0.2f;
  static constexpr double kEnemyAnimationDelay = 2;

  static inline sl::Ref<LevelManagerScript> instance;

  sl::Ref<sl::AudioSource> source;
  sl::Ref<sl::Entity> headshot;
  sl::AudioClip* headshotSoundEffect = nullptr;
  sl::AudioClip* explosionClip = nullptr;
  std::vector<sl::AudioClip*> fireEffects;
  sl::Ref<sl::RichText> equipName;  // written by weapon switching
  sl::AudioClip* btnClick = nullptr;
  sl::Ref<sl::Entity> btnFire;  // shown only in tap-to-fire mode
  bool isAutoFiring = false;
  int modeType = 0;  // 1 automatic fire, 0 tap to fire
  sl::Ref<sl::Entity> loadingScreen;
  sl::Ref<sl::PainOverlay> painHud;
  sl::Ref<sl::Toggle> pauseSoundToggle;
  sl::Ref<sl::Entity> toggleCheckMark;  // carries the toggle's check-mark Image
  bool isZoom = false;
  bool isCrouch = false;
  bool isWeaponReload = false;
  sl::Ref<sl::Image> btnAutoFireImage;
  std::vector<sl::Sprite*> OnOffSprites;                        // 0 off face, 1 on face
  std::shared_ptr<const sl::SceneLoadProgress> asyncLoadLevel;  // the running load, if any
  std::vector<sl::Ref<sl::Image>> btnSensivity;                 // index = sensitivity level
  std::vector<glm::vec4> color;                                 // 0 unselected, 1 selected
  sl::Ref<sl::Entity> addMoney;                                 // the add-cash panel

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void BtnOnAutoFireClick();
  void BtnModeChanger();
  void SwitchToTapFire();
  void SwitchToAutoFire();
  void ISZoom();
  void OutFocus();
  void IsCrouchPlayer();
  void IsWeaponReload();
  void OnSensivityClick(int temp);
  void OnSoundToggle(sl::Ref<sl::Toggle> t);
  void RevertTime();
  void SetGUIStatus(bool isActive);
  void LoadSceneWithName(std::string sceneName);
  void BtnNextLevel();
  void TriggerFireSound();
  void Headshot();
  void DisableHeadshotLogo();
  void PlayExplosionSoundEffect();
  void PlyOnClickSound();
  void StopAllAudioSource();
  void StartEnemyAnim();
  void EnablingEnemyAnimation();
  void StopEnemyAnimationScript(bool toSet);
  void FireTapAnim(int /*animID*/) {}
  // Shows the add-cash panel (and a live main menu's own, as that opens it too).
  void openStore();
  // Asks the advert bridge for a rewarded advert. A confirmed reward pays the
  // menu's advert reward even when this level is gone by then (the player left
  // while the advert played); only a level still alive closes its panel.
  void addcash();

 private:
  void ApplyAutoFire();
  void ApplyTapFire();
  void StopFiring();
  void ShowModeFace(std::size_t index);
  sl::Sequence LoadingSequence(std::string sceneName);
};

}  // namespace game
