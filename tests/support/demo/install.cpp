/*
 * Registers the demo components with an installer, after the core and advert installs; when Begin
 * returns false, it stops before any of that.
 */
#include "support/demo/install.h"

#include "adverts/install.h"
#include "platform/core/install.h"
#include "support/demo/blinker.h"
#include "support/demo/counter.h"
#include "support/demo/reward_requester.h"
#include "support/demo/spinner.h"

namespace sl::demo {

void Install(Installer& in) {
  if (!in.Begin("sl_test_demo")) return;
  core::Install(in);
  game::adverts::Install(in);
  in.Class<Blinker>();
  in.Class<Counter>();
  in.Class<RewardRequester>();
  in.Class<Spinner>();
}

}  // namespace sl::demo
