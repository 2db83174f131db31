#pragma once
// The advert bridge: the one object through which the game asks for adverts.
// It lives across scene loads (a later copy destroys itself), routes native
// and interstitial requests by the store platform, runs the reward and loop
// dialogs below its own object, and keeps the pending reward action, which it
// runs when the platform side confirms a completed rewarded advert through
// ReceiveRewardFromAndroid.
//
// Expected below its object: "CustomCanvas/Panel/LoopDialog" and
// "CustomCanvas/Panel/RewardDialog", each with buttons "Button_No" and
// "Button_Yes" among its descendants; the reward dialog also with a Text
// "Text_Dialog". The bridge wires the buttons itself on the first lookup.

#include <functional>
#include <string>

#include "adverts/platform_name.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/ref.h"

namespace sl {
class Text;
}

namespace game {

class AdEmpty : public sl::Behaviour {
  SL_COMPONENT(AdEmpty, sl::Behaviour)
  using RewardAction = std::function<void()>;

  static constexpr const char* kLoopDialogPath = "CustomCanvas/Panel/LoopDialog";
  static constexpr const char* kRewardDialogPath = "CustomCanvas/Panel/RewardDialog";
  static constexpr const char* kCanvasName = "CustomCanvas";
  static constexpr const char* kCanvasTag = "CustomCanvas";
  // The award text of every rewarded advert the bridge asks for.
  static constexpr const char* kRewardAward = "Reward";

  static inline sl::Ref<AdEmpty> Instance;
  // Read once, when the first bridge is created.
  static inline platformName platform = platformName::VIVO;

  RewardAction onReward;  // empty: none pending
  sl::Ref<sl::Entity> loopDialog;
  sl::Ref<sl::Entity> rewardDialog;
  sl::Ref<sl::Entity> canvas;

  void Awake() override;
  void Start() override;

  // --- forwarders to AdvertisingSystem ---
  void ADShowKaiPing();
  void ADShowBanner();
  void ADShowNative_IntervalTime();
  void ADShowNative_IntervalNumber();
  void ADShowQuit();
  void ADShowMoreExciting();
  void ADShowMobileType();
  void YinSiZhengCe();
  static void ADShowKaiPing_Static();
  static void ADShowBanner_Static();
  // The native and interstitial twins skip the platform routing.
  static void ADShowNative_Static();
  static void ADShowNative_IntervalTime_Static();
  static void ADShowNative_IntervalNumber_Static();
  static void ADShowChaPing_Static();
  static void ADShowQuit_Static();
  static void ADShowMoreExciting_Static();
  static void ADShowMobileType_Static();
  static void YinSiZhengCe_Static();

  // --- with platform routing ---
  void ADShowNative(bool apply);
  void ADShowChaPing();

  // --- rewarded adverts ---
  void ADShowReward(const std::string& award);
  // An empty `dialog` asks for the advert at once, without dialog or pause.
  void ShowRewardPanel(const std::string& dialog, RewardAction action);
  // Shows the dialog and asks for the advert at once; the reward grants nothing.
  void ShowRewardPanel(const std::string& dialog);
  void ReceiveRewardFromAndroid(const std::string& rewardIndex);

  // --- dialogs ---
  void ShowLoopDialog();
  void Btn_Yes();
  void Btn_No();
  void Btn_YesLoop();
  void Btn_NoLoop();

  // --- banner and native controls ---
  void Btn_DisableShowBanner();
  void Btn_EnableShowBanner();
  void Btn_CloseNativeAd();

  // --- lookups, kept after the first ---
  static platformName CurrentPlatform() { return platform; }
  sl::Entity* LoopDialog();
  sl::Entity* RewardDialog();
  sl::Text* DialogText();
  sl::Entity* m_Canvas();

  // Lets the class registry reach the class-level operations by name.
  template <void (*Operation)()>
  void RunClassOperation() {
    Operation();
  }

 private:
  static void ReadPlatform();
  void WireButtons(sl::Entity& dialog, void (AdEmpty::*no)(), void (AdEmpty::*yes)());

  bool loop_wired_ = false;
  bool reward_wired_ = false;
};

}  // namespace game
