/*
 * Registers the core's component classes and its template asset kind; Begin turns a repeated call
 * into a no-op.
 */
#include "platform/core/install.h"

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/template_asset.h"

namespace sl::core {

void Install(Installer& in) {
  if (!in.Begin("sl_core")) return;
  in.Class<Component>();
  in.Class<Behaviour>();
  in.AssetKind<Template>(&Template::Declare);
}

}  // namespace sl::core
