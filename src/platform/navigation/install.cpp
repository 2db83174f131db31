/*
 * Registers the navigation system and its agent class, after the core and physics libraries they
 * build on; Begin guards against a repeated install.
 */
#include "platform/navigation/install.h"

#include "platform/core/install.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/install.h"

namespace sl::navigation {

void Install(Installer& in) {
  if (!in.Begin("sl_navigation")) return;
  core::Install(in);
  physics::Install(in);
  in.Module<NavigationSystem>(FrameStage::kNavigation);
  in.Class<NavigationAgent>();
}

}  // namespace sl::navigation
