/*
 * Registers the probe's methods under the names by which event bindings and scene files find them.
 */
#include "ui_probe.h"

namespace sl::ui_test {

SL_DEFINE_COMPONENT(UiProbe, Behaviour) {
  b.Operation("Hit", &UiProbe::Hit);
  b.Operation("Note", &UiProbe::Note);
  b.Operation("SetFlag", &UiProbe::SetFlag);
  b.Operation("SetLevel", &UiProbe::SetLevel);
  b.Operation("SetCount", &UiProbe::SetCount);
}

}  // namespace sl::ui_test
