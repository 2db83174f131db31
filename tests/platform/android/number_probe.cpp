/*
 * Registers NumberProbe's field and its int operation by name for lookup at run time.
 */
#include "number_probe.h"

namespace sl::android_test {

SL_DEFINE_COMPONENT(NumberProbe, Behaviour) {
  b.Field("received", &NumberProbe::received);
  b.Operation("ReceiveRewardFromAndroid", &NumberProbe::ReceiveRewardFromAndroid);
}

}  // namespace sl::android_test
