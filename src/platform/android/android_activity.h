#pragma once
// The Android application's current activity, as game code reaches it: read a
// static text field of the activity class, call a method by name with no
// argument or one text, and receive the platform side's text messages
// addressed to a named scene object. One per Engine, made on first use.
//
// This build has no phone target, so the activity's other side is always the
// SimulatedAdvertService: every call goes to it, and its replies come back
// through SendToObject, at the advert replies stage of a frame (after the
// input, before physics) or at once when a reply is sent between frames.

#include <optional>
#include <string>
#include <string_view>

#include "platform/android/simulated_advert_service.h"
#include "platform/core/engine.h"

namespace sl {

class AndroidActivity : public EngineModule {
 public:
  AndroidActivity();
  static AndroidActivity& Of(Engine& engine) { return engine.Module<AndroidActivity>(); }
  // The current Engine's.
  static AndroidActivity& Current() { return Of(Engine::Get()); }

  // Each throws PlatformCallError when the platform side fails. A field that
  // holds no text reads none.
  std::optional<std::string> GetStaticText(std::string_view field);
  void Call(std::string_view method);
  void Call(std::string_view method, std::string_view argument);

  // A message from the platform side: the first root object named `object`
  // that is active (in the open scene, then among the objects kept across
  // loads) gets `operation` called with `text` on every component that
  // registered it with one text parameter, enabled or not, as a message by
  // name. Returns whether any answered; an inactive or missing object answers
  // nothing, and a component whose operation takes other arguments is passed by.
  bool SendToObject(std::string_view object, std::string_view operation, std::string_view text);

  SimulatedAdvertService& service() { return service_; }

  // The advert replies stage.
  void RunStage(double dt) override;

 private:
  void Record(std::string_view method, std::optional<std::string> argument);

  SimulatedAdvertService service_;
};

}  // namespace sl
