/*
 * Exposes the probe's fields and operations by name, with limits on some fields, and implements
 * the operations that reach beyond simple assignment. Three of those have effects outside the
 * probe's fields: engine time, survival across scene loads, and an error.
 */
#include "app/support/script_probe.h"

#include <stdexcept>

#include "platform/core/engine.h"

namespace sl::app::test {

SL_DEFINE_COMPONENT(ScriptProbe, Behaviour) {
  b.Field("whole", &ScriptProbe::whole);
  b.Field("small", &ScriptProbe::small);
  b.Field("real", &ScriptProbe::real);
  b.Field("flag", &ScriptProbe::flag);
  b.Field("label", &ScriptProbe::label);
  b.Field("flat", &ScriptProbe::flat);
  b.Field("offset", &ScriptProbe::offset);
  b.Field("other", &ScriptProbe::other);
  b.Field("counter", &ScriptProbe::counter);
  b.Field("numbers", &ScriptProbe::numbers).AtLeast(0);
  // These limits belong to the binding; C++ code that assigns the member directly, as the tests
  // may, bypasses them.
  b.Field("gear", &ScriptProbe::gear).Within(1, 5);
  b.Field("rate", &ScriptProbe::rate).Above(0);
  b.Field("pings", &ScriptProbe::pings);
  b.Operation("Configure", &ScriptProbe::Configure);
  b.Operation("Place", &ScriptProbe::Place);
  b.Operation("Aim", &ScriptProbe::Aim);
  b.Operation("Ping", &ScriptProbe::Ping);
  b.Operation("SetTimeScale", &ScriptProbe::SetTimeScale);
  b.Operation("Keep", &ScriptProbe::Keep);
  b.Operation("Fail", &ScriptProbe::Fail);
}

void ScriptProbe::Configure(int w, float r, bool f, std::string l) {
  whole = w;
  real = r;
  flag = f;
  label = std::move(l);
}

void ScriptProbe::SetTimeScale(float scale) {
  // Changes the time scale of the whole engine, not just of this object.
  Engine::Get().time().timeScale = scale;
}

void ScriptProbe::Keep() {
  Engine::Get().KeepAcrossLoads(entity());
}

void ScriptProbe::Fail() {
  // Always throws, giving callers an operation that is found and called but fails.
  throw std::runtime_error("the probe broke");
}

}  // namespace sl::app::test
