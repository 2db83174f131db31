// The automation script's steps on the local player of the first-person
// framework: expect activity and expect item (docs/automation.md).

#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"
#include "platform/fps/inventory.h"
#include "platform/fps/player_events.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Each step asks for the local player again instead of keeping a reference from an earlier step.
// Without a player the step fails here, so callers need no null check.
PlayerEvents& Player() {
  PlayerEvents* player = PlayerEvents::Local();
  if (!player) throw StepFailure("no player: no enabled PlayerEvents on an active object");
  return *player;
}

// Compares with the names the activities themselves carry, so the script's words follow
// PlayerEvents. An activity without a line here is reported as unknown, even if the player has it.
bool IsActive(const PlayerEvents& p, const std::string& name) {
  if (name == p.jump.name()) return p.jump.active();
  if (name == p.crouch.name()) return p.crouch.active();
  if (name == p.attack.name()) return p.attack.active();
  if (name == p.reload.name()) return p.reload.active();
  if (name == p.zoom.name()) return p.zoom.active();
  if (name == p.setWeapon.name()) return p.setWeapon.active();
  if (name == p.dead.name()) return p.dead.active();
  throw StepFailure("the player has no activity " + Quoted(name));
}

void ExpectActivity(StepContext&, const ScriptStep& step) {
  const bool want = step.Word(1) == "yes";
  // Past this line the activity is in the opposite state, so the message can derive "got" from
  // want alone.
  if (IsActive(Player(), step.Word(0)) == want) return;
  throw StepFailure("expected activity " + step.Word(0) + " " + step.Word(1) + ", got " +
                    (want ? "no" : "yes"));
}

// The inventory's own item types first (a type made in code is no asset),
// then the content's.
const InventoryItemType* ItemType(StepContext& context, const Inventory& inventory,
                                  const std::string& name) {
  // The first match wins, so a type listed here hides a content asset of the same name.
  for (const Inventory::ItemCap& cap : inventory.itemCaps())
    if (cap.type->name() == name) return cap.type;
  // May find nothing; ExpectItem turns the null into a failure.
  return context.engine().assets().Find<InventoryItemType>(name);
}

void ExpectItem(StepContext& context, const ScriptStep& step) {
  PlayerEvents& player = Player();
  // The inventory is looked for on the entity that carries the PlayerEvents.
  const Inventory* inventory = player.entity().GetComponent<Inventory>();
  if (!inventory) throw StepFailure("no Inventory on the player " + Quoted(player.entity().Path()));
  const std::string& name = step.Word(0);
  const InventoryItemType* type = ItemType(context, *inventory, name);
  if (!type) throw StepFailure("no inventory item type " + Quoted(name) + " in the content");
  const int got = inventory->CountOf(*type);
  // The count must match exactly: holding 3 when the script expects 2 fails.
  if (got == step.Int(1)) return;
  throw StepFailure("expected " + step.Word(1) + " of item " + Quoted(name) +
                    " in the player's inventory, got " + std::to_string(got));
}

}  // namespace

void InstallPlayerSteps(StepTable& steps) {
  steps.SetHandler("expect activity", ExpectActivity);
  steps.SetHandler("expect item", ExpectItem);
}

}  // namespace sl::app
