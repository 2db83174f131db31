#include "platform/ui/slider.h"

#include <cmath>

namespace sl {

// The value comes last, so a copy or a scene file sets it within the final range.
SL_DEFINE_COMPONENT(Slider, Control) {
  b.Property("minValue", &Slider::minValue, &Slider::SetMinValue);
  b.Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
  b.Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
  b.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
  b.Field("onValueChanged", &Slider::onValueChanged);
  b.Operation("SetValue", &Slider::SetValue);
}

float Slider::Normalised(float value) const {
  if (std::isnan(value)) value = min_;
  // Rounded first, so a whole value stays inside a range with fractional ends.
  if (whole_) value = std::round(value);
  if (value < min_) return min_;
  if (value > max_) return max_;
  return value;
}

void Slider::SetValue(float value) {
  const float v = Normalised(value);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(Value(v));
  Notify(listeners_, v);
}

void Slider::SetMinValue(float min) {
  min_ = min;
  value_ = Normalised(value_);
}

void Slider::SetMaxValue(float max) {
  max_ = max;
  value_ = Normalised(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  value_ = Normalised(value_);
}

float Slider::normalizedValue() const {
  if (!(max_ > min_)) return 0;
  return (value_ - min_) / (max_ - min_);
}

void Slider::AddValueChangedListener(ValueListener listener) {
  listeners_.push_back(std::move(listener));
}

void Slider::RemoveAllListeners() {
  Control::RemoveAllListeners();
  listeners_.clear();
}

}  // namespace sl
