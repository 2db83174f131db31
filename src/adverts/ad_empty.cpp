/*
 * Puts one shared component between the game's objects and AdvertisingSystem. Most requests pass
 * straight through, while ADShowNative and ADShowChaPing first look at the platform value that
 * Awake reads from the activity. A reward takes two steps: ShowRewardPanel or a Yes button leaves
 * an action in onReward and requests the advert, then ReceiveRewardFromAndroid runs that action
 * and sets the time scale back to 1. Dialogs are found on first use and get their button handlers
 * at that moment, so code that shows or hides one goes through LoopDialog or RewardDialog.
 */
#include "adverts/ad_empty.h"

#include <array>
#include <string_view>

#include "adverts/advertising_system.h"
#include "platform/android/android_activity.h"
#include "platform/android/platform_call_error.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {
namespace {

constexpr const char* kPlatformField = "platformName";
constexpr const char* kButtonNo = "Button_No";
constexpr const char* kButtonYes = "Button_Yes";
constexpr const char* kDialogTextName = "Text_Dialog";

// The reward dialog's phrases; the bridge's own dialog-only request
// recognises them and grants nothing for any.
constexpr std::array<std::string_view, 8> kRewardPhrases = {
    "观看广告增加金币", "观看广告增加生命值", "观看广告增加钻石", "观看广告解锁皮肤",
    "观看广告免费复活", "观看广告解锁格子",   "观看广告解锁角色", "观看广告解锁地图"};

void Log(std::string_view line) {
  sl::Engine::Get().log().Write(line);
}

// The scale belongs to the whole engine. The Yes handlers set it to 0 before asking for an advert,
// and ReceiveRewardFromAndroid sets it back to 1.
void SetTimeScale(double scale) {
  sl::Engine::Get().time().timeScale = scale;
}

// Depth first, inactive objects too: the buttons may sit inside a frame of
// the dialog.
sl::Entity* FindDescendant(const sl::Entity& parent, std::string_view name) {
  // The parent's own name is not tested. A match deep in an early child beats a direct child that
  // comes later: with children A (holding X) and then X, the X inside A is returned.
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    sl::Entity* child = parent.child(i);
    if (child->name() == name) return child;
    if (sl::Entity* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// The closure owns its copy of the text, since it runs long after the caller's string may be gone.
// It is a non-empty action, so a granted result still takes the normal path in
// ReceiveRewardFromAndroid and clears onReward.
AdEmpty::RewardAction GrantsNothing(std::string dialog) {
  return [dialog = std::move(dialog)] {
    for (std::string_view phrase : kRewardPhrases)
      if (dialog == phrase) return;  // every phrase, like any other text, grants nothing
  };
}

}  // namespace

// The shared instance, the pending action (code, not data) and the read-only
// lookups are not fields of the class's data; the shared platform is, read
// and written through the class.
SL_DEFINE_COMPONENT(AdEmpty, sl::Behaviour) {
  // A static member has no pointer-to-member, so Field cannot bind it as it does the three below.
  // The accessors ignore the object they are given, and a write through one instance changes the
  // value for all.
  b.Property(
      "platform", [](const AdEmpty&) { return AdEmpty::platform; },
      [](AdEmpty&, platformName value) { AdEmpty::platform = value; });
  b.Field("loopDialog", &AdEmpty::loopDialog);
  b.Field("rewardDialog", &AdEmpty::rewardDialog);
  b.Field("canvas", &AdEmpty::canvas);

  b.Operation("ADShowKaiPing", &AdEmpty::ADShowKaiPing);
  b.Operation("ADShowBanner", &AdEmpty::ADShowBanner);
  b.Operation("ADShowNative_IntervalTime", &AdEmpty::ADShowNative_IntervalTime);
  b.Operation("ADShowNative_IntervalNumber", &AdEmpty::ADShowNative_IntervalNumber);
  b.Operation("ADShowQuit", &AdEmpty::ADShowQuit);
  b.Operation("ADShowMoreExciting", &AdEmpty::ADShowMoreExciting);
  b.Operation("ADShowMobileType", &AdEmpty::ADShowMobileType);
  b.Operation("YinSiZhengCe", &AdEmpty::YinSiZhengCe);
  // The static forwarders have no object, so each is passed as a template argument to
  // RunClassOperation, whose instance is what gets registered.
  b.Operation("ADShowKaiPing_Static", &AdEmpty::RunClassOperation<&AdEmpty::ADShowKaiPing_Static>);
  b.Operation("ADShowBanner_Static", &AdEmpty::RunClassOperation<&AdEmpty::ADShowBanner_Static>);
  b.Operation("ADShowNative_Static", &AdEmpty::RunClassOperation<&AdEmpty::ADShowNative_Static>);
  b.Operation("ADShowNative_IntervalTime_Static",
              &AdEmpty::RunClassOperation<&AdEmpty::ADShowNative_IntervalTime_Static>);
  b.Operation("ADShowNative_IntervalNumber_Static",
              &AdEmpty::RunClassOperation<&AdEmpty::ADShowNative_IntervalNumber_Static>);
  b.Operation("ADShowChaPing_Static", &AdEmpty::RunClassOperation<&AdEmpty::ADShowChaPing_Static>);
  b.Operation("ADShowQuit_Static", &AdEmpty::RunClassOperation<&AdEmpty::ADShowQuit_Static>);
  b.Operation("ADShowMoreExciting_Static",
              &AdEmpty::RunClassOperation<&AdEmpty::ADShowMoreExciting_Static>);
  b.Operation("ADShowMobileType_Static",
              &AdEmpty::RunClassOperation<&AdEmpty::ADShowMobileType_Static>);
  b.Operation("YinSiZhengCe_Static", &AdEmpty::RunClassOperation<&AdEmpty::YinSiZhengCe_Static>);

  b.Operation("ADShowNative", &AdEmpty::ADShowNative);
  b.Operation("ADShowChaPing", &AdEmpty::ADShowChaPing);
  b.Operation("ADShowReward", &AdEmpty::ADShowReward);
  // ShowRewardPanel is overloaded and its bare address would be ambiguous. The cast picks the form
  // that takes only the text; the form taking a RewardAction is not registered.
  b.Operation("ShowRewardPanel",
              static_cast<void (AdEmpty::*)(const std::string&)>(&AdEmpty::ShowRewardPanel));
  b.Operation("ReceiveRewardFromAndroid", &AdEmpty::ReceiveRewardFromAndroid);
  b.Operation("ShowLoopDialog", &AdEmpty::ShowLoopDialog);
  b.Operation("Btn_Yes", &AdEmpty::Btn_Yes);
  b.Operation("Btn_No", &AdEmpty::Btn_No);
  b.Operation("Btn_YesLoop", &AdEmpty::Btn_YesLoop);
  b.Operation("Btn_NoLoop", &AdEmpty::Btn_NoLoop);
  b.Operation("Btn_DisableShowBanner", &AdEmpty::Btn_DisableShowBanner);
  b.Operation("Btn_EnableShowBanner", &AdEmpty::Btn_EnableShowBanner);
  b.Operation("Btn_CloseNativeAd", &AdEmpty::Btn_CloseNativeAd);
}

// ---------------------------------------------------------------- lifecycle

void AdEmpty::Awake() {
  Log("awake()...");
  // A second copy leaves before it touches Instance or the platform, so the first one keeps its
  // pending action and cached dialogs. Nothing of this object may be used after DestroyNow, hence
  // the immediate return.
  if (Instance && Instance.get() != this) {
    Log("销毁自身");
    sl::Engine::Get().DestroyNow(entity());
    return;
  }
  Log("赋值自身instance");
  Instance = sl::Ref<AdEmpty>(this);
  sl::Engine::Get().KeepAcrossLoads(entity());
  ReadPlatform();
}

// A missing name, a name other than these three and a failed call all leave platform as it was, so
// a value set earlier through the property survives.
void AdEmpty::ReadPlatform() {
  try {
    const std::optional<std::string> name =
        sl::AndroidActivity::Current().GetStaticText(kPlatformField);
    if (!name) return;
    if (*name == "MI")
      platform = platformName::MI;
    else if (*name == "VIVO")
      platform = platformName::VIVO;
    else if (*name == "OPPO")
      platform = platformName::OPPO;
  } catch (const sl::PlatformCallError&) {
    // Dropped: the platform keeps its value.
  }
}

void AdEmpty::Start() {
  // Silent for the rest of the run: every game line, not only the bridge's.
  sl::Engine::Get().log().SetEnabled(false);
}

// ---------------------------------------------------------------- forwarders

void AdEmpty::ADShowKaiPing() {
  AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner() {
  AdvertisingSystem::ADShowBanner();
}
void AdEmpty::ADShowNative_IntervalTime() {
  AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber() {
  AdvertisingSystem::ADShowNative_IntervalNumber();
}
void AdEmpty::ADShowQuit() {
  AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting() {
  AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType() {
  AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe() {
  AdvertisingSystem::YinSiZhengCe();
}
void AdEmpty::ADShowKaiPing_Static() {
  AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner_Static() {
  AdvertisingSystem::ADShowBanner();
}
// Goes directly to AdvertisingSystem, without the platform check that the member ADShowNative
// makes. ADShowChaPing_Static skips its member's OPPO rule in the same way.
void AdEmpty::ADShowNative_Static() {
  AdvertisingSystem::ADShowNative();
}
void AdEmpty::ADShowNative_IntervalTime_Static() {
  AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber_Static() {
  AdvertisingSystem::ADShowNative_IntervalNumber();
}
void AdEmpty::ADShowChaPing_Static() {
  AdvertisingSystem::ADShowChaPing();
}
void AdEmpty::ADShowQuit_Static() {
  AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting_Static() {
  AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType_Static() {
  AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe_Static() {
  AdvertisingSystem::YinSiZhengCe();
}

// ---------------------------------------------------------------- routing

void AdEmpty::ADShowNative(bool apply) {
  // Passing true overrides the platform check. On OPPO, ADShowNative(false) only logs, while
  // ADShowNative(true) requests the advert, which is how ShowLoopDialog gets one on every
  // platform.
  if (platform == platformName::MI || apply) {
    AdvertisingSystem::ADShowNative();
    return;
  }
  Log("非小米平台，原生已禁用");
}

void AdEmpty::ADShowChaPing() {
  if (platform == platformName::OPPO) {
    // Calls AdvertisingSystem rather than this class's ADShowNative, which would refuse the
    // request on OPPO unless given true.
    AdvertisingSystem::ADShowNative();
    Log("OPPO平台插屏自动转化为原生");
    return;
  }
  AdvertisingSystem::ADShowChaPing();
}

// ---------------------------------------------------------------- rewarded adverts

void AdEmpty::ADShowReward(const std::string& award) {
  AdvertisingSystem::ADShowReward(award);
}

// With text, the advert is not requested here: the action waits in onReward until Btn_Yes asks for
// it. With empty text there is nothing to confirm, so the request goes out at once.
void AdEmpty::ShowRewardPanel(const std::string& dialog, RewardAction action) {
  if (dialog.empty()) {
    // Stored before the request, so that a result arriving during the call already finds its
    // action.
    onReward = std::move(action);
    ADShowReward(kRewardAward);
    return;
  }
  if (sl::Text* text = DialogText()) text->text = dialog;
  if (sl::Entity* shown = RewardDialog()) shown->SetActive(true);
  onReward = std::move(action);
}

// Unlike the overload with an action, this one requests the advert right away while the dialog is
// being shown, without waiting for Btn_Yes.
void AdEmpty::ShowRewardPanel(const std::string& dialog) {
  onReward = GrantsNothing(dialog);
  if (sl::Text* text = DialogText()) text->text = dialog;
  if (sl::Entity* shown = RewardDialog()) shown->SetActive(true);
  ADShowReward(kRewardAward);
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& rewardIndex) {
  // Works on the shared instance rather than on this object, so the action that runs is the one
  // held by Instance, whichever copy receives the message.
  sl::Ref<AdEmpty> live = Instance;
  if (rewardIndex.find("fail") == std::string::npos && rewardIndex == kRewardAward && live &&
      live->onReward) {
    // A copy runs: the action may ask for the next advert, replacing onReward.
    const RewardAction action = live->onReward;
    action();
    if (live) live->onReward = nullptr;
  }
  // Runs for every result, failures and unknown values included. Otherwise a game stopped by a Yes
  // button would stay at time scale 0 after an advert that granted nothing.
  SetTimeScale(1);
}

// ---------------------------------------------------------------- dialogs

void AdEmpty::ShowLoopDialog() {
  // The scene with build index 0 gets neither the native advert nor the dialog.
  if (sl::Engine::Get().activeScene().buildIndex() == 0) return;
  ADShowNative(true);
  if (sl::Entity* shown = LoopDialog()) shown->SetActive(true);
}

void AdEmpty::Btn_Yes() {
  SetTimeScale(0);
  if (sl::Entity* dialog = RewardDialog()) dialog->SetActive(false);
  // onReward is left alone, because ShowRewardPanel has already stored the action this advert pays
  // for.
  ADShowReward(kRewardAward);
}

void AdEmpty::Btn_No() {
  if (sl::Entity* dialog = RewardDialog()) dialog->SetActive(false);
  ADShowChaPing();
}

void AdEmpty::Btn_YesLoop() {
  SetTimeScale(0);
  if (sl::Entity* dialog = LoopDialog()) dialog->SetActive(false);
  // Replaces whatever action is still pending, so the loop dialog's advert cannot pay out a reward
  // left over from the reward dialog.
  onReward = [] {};
  ADShowReward(kRewardAward);
}

void AdEmpty::Btn_NoLoop() {
  if (sl::Entity* dialog = LoopDialog()) dialog->SetActive(false);
  ADShowChaPing();
}

// ---------------------------------------------------------------- banner and native controls

void AdEmpty::Btn_DisableShowBanner() {
  AdvertisingSystem::CallActivity("DisableShowBanner", "DisableShowBanner");
}
void AdEmpty::Btn_EnableShowBanner() {
  AdvertisingSystem::CallActivity("EnableShowBanner", "EnableShowBanner");
}
void AdEmpty::Btn_CloseNativeAd() {
  // The two strings differ here, whereas the banner controls pass the same one twice, so one
  // cannot be derived from the other.
  AdvertisingSystem::CallActivity("CloseNativeAd", "DestroyNativeAd");
}

// ---------------------------------------------------------------- lookups

sl::Entity* AdEmpty::LoopDialog() {
  if (!loopDialog) loopDialog = sl::Ref<sl::Entity>(entity().FindChild(kLoopDialogPath));
  // The flag limits wiring to once per component. Without it each lookup would add another pair of
  // listeners, and one click would then run its handler several times. RewardDialog follows the
  // same rule with its own flag.
  if (loopDialog && !loop_wired_) {
    loop_wired_ = true;
    WireButtons(*loopDialog, &AdEmpty::Btn_NoLoop, &AdEmpty::Btn_YesLoop);
  }
  return loopDialog.get();
}

sl::Entity* AdEmpty::RewardDialog() {
  if (!rewardDialog) rewardDialog = sl::Ref<sl::Entity>(entity().FindChild(kRewardDialogPath));
  if (rewardDialog && !reward_wired_) {
    reward_wired_ = true;
    WireButtons(*rewardDialog, &AdEmpty::Btn_No, &AdEmpty::Btn_Yes);
  }
  return rewardDialog.get();
}

// Searches again on each call instead of caching. Going through RewardDialog means that setting
// the text also finds and wires the dialog. Null means the dialog, the label or its text component
// is absent, and callers then skip the text.
sl::Text* AdEmpty::DialogText() {
  sl::Entity* dialog = RewardDialog();
  if (!dialog) return nullptr;
  sl::Entity* label = FindDescendant(*dialog, kDialogTextName);
  return label ? label->GetComponent<sl::Text>() : nullptr;
}

sl::Entity* AdEmpty::m_Canvas() {
  if (!canvas) {
    sl::Entity* found = entity().FindChild(kCanvasName);
    // The tag search covers a canvas that is not a child of this entity. If both searches fail,
    // canvas stays empty and the next call tries again.
    if (!found) found = sl::Engine::Get().FindWithTag(kCanvasTag);
    canvas = sl::Ref<sl::Entity>(found);
  }
  return canvas.get();
}

void AdEmpty::WireButtons(sl::Entity& dialog, void (AdEmpty::*no)(), void (AdEmpty::*yes)()) {
  // The handlers reach the live bridge, whichever copy wired them.
  auto wire = [&dialog](const char* name, void (AdEmpty::*handler)()) {
    sl::Entity* object = FindDescendant(dialog, name);
    sl::Button* button = object ? object->GetComponent<sl::Button>() : nullptr;
    if (!button) return;
    // The listener outlives this call, so it copies the handler pointer and captures neither the
    // dialog nor this object. With no live Instance, a click does nothing.
    button->AddClickListener([handler] {
      if (AdEmpty* live = Instance.get()) (live->*handler)();
    });
  };
  wire(kButtonNo, no);
  wire(kButtonYes, yes);
}

}  // namespace game
