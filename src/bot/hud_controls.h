#pragma once
// Finding a screen's controls by what they do: a control is known by an
// operation its events are bound to (the reload button by "IsWeaponReload",
// a bomb place's plant button by "OnButtonDown" on that place), not by its
// path, so the same bot plays the fixture's HUD and the environments' copies
// of the level template alike.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace sl {
class Control;
class Engine;
class Entity;
}  // namespace sl

namespace bot {

class HudControls {
 public:
  // Looks over the controls active in the hierarchy again (a panel shown,
  // a scene loaded).
  void Scan(sl::Engine& engine);

  // The first known control still active whose click (a button's), press or
  // release binds `operation`; with `target`, only a binding on that object;
  // with `arg`, only one whose fixed argument is that number. Null for none.
  sl::Control* Find(std::string_view operation, const sl::Entity* target = nullptr,
                    std::optional<double> arg = std::nullopt) const;
  // Every control of the open scene and the kept objects, inactive ones too
  // (a panel that has yet to open), in scene order.
  static std::vector<sl::Control*> FindAllIn(sl::Engine& engine, std::string_view operation,
                                             const sl::Entity* target = nullptr,
                                             std::optional<double> arg = std::nullopt);
  static sl::Control* FindIn(sl::Engine& engine, std::string_view operation,
                             const sl::Entity* target = nullptr,
                             std::optional<double> arg = std::nullopt);
  static bool Binds(const sl::Control& control, std::string_view operation,
                    const sl::Entity* target, std::optional<double> arg);

 private:
  std::vector<sl::Ref<sl::Control>> controls_;
};

}  // namespace bot
