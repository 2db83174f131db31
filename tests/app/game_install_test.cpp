// What the game program ships (app/game_install.cpp): every library, a class
// of each by name, and every engine module in the stage it runs in.

#include <gtest/gtest.h>

#include <typeindex>

#include "platform/android/android_activity.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_info.h"
#include "platform/core/installer.h"
#include "platform/input/input_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_world.h"

namespace sl::app::test {
namespace {

// The program tests' main installed the game.
TEST(GameInstall, ShipsEveryLibraryAndAClassOfEachByName) {
  // A null component_class means the library is checked alone, as for sl_store, sl_input and
  // sl_android. Every other row also names one class that the library must have registered.
  struct Shipped {
    const char* library;
    const char* component_class;
  };
  for (const Shipped& shipped :
       {Shipped{"sl_core", "Behaviour"}, Shipped{"sl_store", nullptr},
        Shipped{"sl_physics", "BoxCollider"}, Shipped{"sl_navigation", "NavigationAgent"},
        Shipped{"sl_animation", "Animator"}, Shipped{"sl_audio", "AudioSource"},
        Shipped{"sl_ui", "Button"}, Shipped{"sl_render", "Camera"}, Shipped{"sl_input", nullptr},
        Shipped{"sl_android", nullptr}, Shipped{"sl_fps", "WeaponSet"},
        Shipped{"game_profile", "UserStatsHolder"},
        Shipped{"game_mission", "LevelPlacementManager"}, Shipped{"game_combat", "ShootScript"},
        Shipped{"game_enemies", "Soldier"}, Shipped{"game_objectives", "NavigationManager"},
        Shipped{"game_frontend", "PanWM"}, Shipped{"game_audio", "GamePlaySoundHandler"},
        Shipped{"game_adverts", "AdEmpty"}}) {
    // EXPECT lets the loop go on, so one run reports each missing library and class by name and
    // not just the first.
    EXPECT_TRUE(Installer::Installed(shipped.library)) << shipped.library;
    if (shipped.component_class) {
      // The class is looked up by a plain string, so this test needs no header of the game's
      // classes. A renamed class therefore fails here at run time and not when the test is built.
      EXPECT_NE(ClassRegistry::Get().Find(shipped.component_class), nullptr)
          << shipped.component_class;
    }
  }
}

TEST(GameInstall, EachEngineModuleRunsInItsStage) {
  // std::type_index wraps a std::type_info so that it can be stored and compared. typeid needs the
  // complete class, which is why each module's header is included above.
  struct Staged {
    std::type_index type;
    FrameStage stage;
  };
  for (const Staged& staged : {Staged{typeid(InputSystem), FrameStage::kInput},
                               Staged{typeid(AndroidActivity), FrameStage::kAdvertReplies},
                               Staged{typeid(PhysicsWorld), FrameStage::kPhysics},
                               Staged{typeid(NavigationSystem), FrameStage::kNavigation},
                               Staged{typeid(AnimationSystem), FrameStage::kAnimation},
                               Staged{typeid(AudioSystem), FrameStage::kAudio}}) {
    const ModuleType* installed = ModuleTypes::Get().Find(staged.type);
    // This must be an ASSERT because the next line reads through the pointer. A module that is not
    // installed ends the test here, and the rows after it are not checked.
    ASSERT_NE(installed, nullptr) << ReadableTypeName(staged.type);
    EXPECT_EQ(installed->stage, staged.stage) << installed->name;
  }
}

}  // namespace
}  // namespace sl::app::test
