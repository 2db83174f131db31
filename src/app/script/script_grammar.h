#pragma once
// Every step of the automation script language, as docs/automation.md lists
// them, with the checks that can be made before the script runs: argument
// counts and forms, and for `call`, `set`, `expect field` and `message` the
// component classes, operations and fields by name and the values' kinds; for
// `enable` and `expect enabled` the class and its enabled flag; the forms of
// an animator value and of a state hash.

#include <cstdint>
#include <string>
#include <vector>

#include "app/script/script_value.h"
#include "app/script/step_table.h"
#include "platform/core/class_info.h"

namespace sl::app {

// What `call` knows once parsed.
struct OperationCall {
  const ClassInfo* type = nullptr;
  const OperationInfo* operation = nullptr;
  std::vector<ScriptValue> args;  // one per parameter
};

// What `set` and `expect field` know once parsed.
struct FieldAccess {
  const ClassInfo* type = nullptr;
  const FieldInfo* field = nullptr;
  ScriptValue value;
};

// What `pref` and `expect pref` know once parsed: the value, and whether it is
// the key's integer entry or its text entry.
struct PrefValue {
  bool is_int = false;
  std::int32_t number = 0;  // is_int only
  std::string text;         // otherwise
};

// What `expect enabled` and `enable` know once parsed: the class, and the
// flag it has: a behaviour's own, or a boolean field named "enabled".
struct EnabledFlag {
  const ClassInfo* type = nullptr;
  const FieldInfo* field = nullptr;  // null: the behaviour's enabled flag
};

// What `expect animator` knows once parsed: the value as written. Which of
// these the parameter wants is known only when the step runs.
struct AnimatorValue {
  bool is_bool = false;
  bool flag = false;      // is_bool only
  bool is_whole = false;  // an integer word, fit for an integer or a real parameter
  double number = 0;      // !is_bool
};

// What `remember` knows once parsed: the field it reads.
struct RememberedField {
  const ClassInfo* type = nullptr;
  const FieldInfo* field = nullptr;
};

// What `expect same` and `expect changed` know once parsed: the remember step
// that named the value (found among the earlier lines), and for `expect
// changed NAME OP VALUE` the comparison of the change.
struct RememberedCheck {
  int line = 0;        // of the remember step
  std::string path;    // its PATH
  std::string member;  // its TYPE.FIELD
  RememberedField source;
  std::string op;  // empty: no comparison
  double by = 0;
};

// The player's activities, as `expect activity` names them.
inline const std::vector<std::string> kActivityNames = {"Jump", "Crouch",    "Attack", "Reload",
                                                        "Zoom", "SetWeapon", "Dead"};

class ScriptGrammar {
 public:
  // The whole language, with no handlers.
  static StepTable Standard();
};

}  // namespace sl::app
