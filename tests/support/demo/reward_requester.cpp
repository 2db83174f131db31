#include "support/demo/reward_requester.h"

#include "adverts/ad_empty.h"

namespace sl::demo {

SL_DEFINE_COMPONENT(RewardRequester, Behaviour) {
  b.Field("dialog", &RewardRequester::dialog);
  b.Field("rewards", &RewardRequester::rewards);
  b.Operation("Request", &RewardRequester::Request);
}

void RewardRequester::Request() {
  game::AdEmpty* bridge = game::AdEmpty::Instance.get();
  if (!bridge) return;
  // The action outlives this scene when the bridge does; it then grants nothing.
  bridge->ShowRewardPanel(dialog, [self = Ref<RewardRequester>(this)] {
    if (self) ++self->rewards;
  });
}

}  // namespace sl::demo
