/*
 * Registers the menus' component classes with the installer, once the platform libraries and the
 * game's own profile, audio and adverts modules have been installed.
 */
#include "adverts/install.h"
#include "audio/install.h"
#include "frontend/display_settings.h"
#include "frontend/install.h"
#include "frontend/inventory_handler.h"
#include "frontend/inventory_manager.h"
#include "frontend/level_selection_script.h"
#include "frontend/loadout_slot_caption.h"
#include "frontend/main_menu_manager.h"
#include "frontend/owned_weapon_button.h"
#include "platform/store/install.h"
#include "profile/install.h"

#include "frontend/btn_campaign_animation_controller.h"
#include "frontend/pan_wm.h"
#include "frontend/rotate_with_touch.h"
#include "frontend/spin_logic.h"
#include "platform/core/install.h"
#include "platform/input/install.h"
#include "platform/render/install.h"
#include "platform/ui/install.h"

namespace game::frontend {

using sl::Installer;

void Install(Installer& in) {
  // When Begin returns false, this call installs no dependency and registers no class.
  if (!in.Begin("game_frontend")) return;
  sl::core::Install(in);
  sl::input::Install(in);
  sl::ui::Install(in);
  sl::render::Install(in);
  sl::store::Install(in);
  profile::Install(in);
  audio::Install(in);
  adverts::Install(in);
  // Registration comes last, after everything the menu components are built on. A component added
  // to this folder needs its own line here, as defining it does not put it in this list.
  in.Class<BtnCampaignAnimationController>();
  in.Class<PanWM>();
  in.Class<rotateWithTouch>();
  in.Class<SpinLogic>();
  in.Class<MainMenuManager>();
  in.Class<DisplaySettings>();
  in.Class<LevelSelectionScript>();
  in.Class<InventoryHandler>();
  in.Class<InventoryManager>();
  in.Class<OwnedWeaponButton>();
  in.Class<LoadoutSlotCaption>();
}

}  // namespace game::frontend
