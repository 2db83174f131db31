#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/script/script_step.h"
#include "platform/core/class_info.h"
#include "platform/core/value.h"

namespace sl {
class Engine;
}

namespace sl::app {

// A value a script writes for a field or a parameter of a known type, checked
// when the script is parsed. Vectors take one word per component (`1 2 3`);
// lists take the remaining words, one element each; object references are a
// path, component references the path of the object holding it, asset
// references the asset's name; an unquoted `none` is an empty reference.
// References are looked up when the step runs.
class ScriptValue {
 public:
  // Reads the words at `pos` onwards as a value of `type` and advances `pos`.
  // `what` names the field or parameter in error lines; only the last value of
  // a step (`last`) may be a list. Throws ScriptError.
  static ScriptValue Read(const FieldType& type, const std::vector<ScriptWord>& words,
                          std::size_t& pos, bool last, const std::string& what);

  // The value, its references found in the engine; throws StepFailure for a
  // path or an asset that is not there.
  Value Resolve(Engine& engine) const;

 private:
  enum class Form { Plain, EntityPath, ComponentPath, AssetName, List };
  Form form_ = Form::Plain;
  const FieldType* type_ = nullptr;
  Value plain_;
  std::string name_;
  std::vector<ScriptValue> elements_;
};

}  // namespace sl::app
