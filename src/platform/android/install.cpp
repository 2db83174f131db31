/*
 * Stops when Begin returns false; otherwise installs core first, then registers the activity to
 * run in the advert replies stage.
 */
#include "platform/android/install.h"

#include "platform/android/android_activity.h"
#include "platform/core/install.h"

namespace sl::android {

void Install(Installer& in) {
  if (!in.Begin("sl_android")) return;
  core::Install(in);
  in.Module<AndroidActivity>(FrameStage::kAdvertReplies);
}

}  // namespace sl::android
