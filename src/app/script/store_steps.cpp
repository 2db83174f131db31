// The automation script's store steps: pref and expect pref
// (docs/automation.md). Both reach the current store, the profile the app
// installed for the run.

#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/step_context.h"
#include "platform/store/store_registry.h"

namespace sl::app {
namespace {

// Texts are quoted in reports, so that an empty or spaced text reads clearly.
std::string Shown(const std::string& text) {
  return "\"" + text + "\"";
}

void WritePref(StepContext&, const ScriptStep& step) {
  const PrefValue& value = step.Prepared<PrefValue>();
  KeyValueStore& store = StoreRegistry::Current();
  if (value.is_int)
    store.WriteInt(step.Word(1), value.number);
  else
    store.WriteText(step.Word(1), value.text);
}

void ExpectPref(StepContext&, const ScriptStep& step) {
  const PrefValue& want = step.Prepared<PrefValue>();
  const std::string& key = step.Word(0);
  KeyValueStore& store = StoreRegistry::Current();
  std::string wanted, got;
  if (want.is_int) {
    const std::int32_t stored = store.ReadInt(key);
    if (stored == want.number) return;
    wanted = std::to_string(want.number);
    got = std::to_string(stored);
  } else {
    const std::string stored = store.ReadText(key);
    if (stored == want.text) return;
    wanted = Shown(want.text);
    got = Shown(stored);
  }
  throw StepFailure("expected pref " + key + " = " + wanted + ", got " + got);
}

}  // namespace

void InstallStoreSteps(StepTable& steps) {
  steps.SetHandler("pref", WritePref);
  steps.SetHandler("expect pref", ExpectPref);
}

}  // namespace sl::app
