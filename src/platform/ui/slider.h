#pragma once
// A value picked along a range. The value always lies within
// minValue..maxValue (at minValue when the range is reversed) and is whole
// when wholeNumbers is set. A change of the value runs the scene-bound
// operations of onValueChanged with the new value as the event's value, then
// the code listeners; setting a value that normalises to the current one tells
// no one. Scene files, copies and range changes set it silently.

#include <functional>
#include <vector>

#include "platform/ui/control.h"

namespace sl {

class Slider : public Control {
  SL_COMPONENT(Slider, Control)
  using ValueListener = std::function<void(float)>;

  EventList onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { value_ = Normalised(value); }

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // Each re-normalises the value, silently.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);
  // The value's place in the range, 0..1 (0 for an empty range).
  float normalizedValue() const;

  void AddValueChangedListener(ValueListener listener);
  void RemoveAllListeners() override;

 private:
  float Normalised(float value) const;

  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  float value_ = 0;
  std::vector<ValueListener> listeners_;
};

}  // namespace sl
