#pragma once
// A main menu scene built in code, as the content wires it: the choice holder
// and the advert bridge (both kept across loads), the menu's sound handler
// with its music and click sounds, and the menu canvas with its panels, the
// cash and progress labels, the three settings' buttons, the level selection
// with ten level buttons (each with its lock overlay as first child), the
// add-money, exit and loading panels. Other scenes ("1_scifi1", "2_scifi2",
// "Elsewhere") are a single object each; "3_scifi3" is left out of the build.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adverts/ad_empty.h"
#include "frontend/level_selection_script.h"
#include "frontend/main_menu_manager.h"
#include "platform/android/android_activity.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/user_stats_holder.h"

namespace game::test {

inline const glm::vec4 kUnselected{0.5f, 0.5f, 0.5f, 1};
inline const glm::vec4 kSelected{1, 0.8f, 0, 1};

class MenuFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60;
  static constexpr int kLevelButtons = 10;

  MenuFixture();
  ~MenuFixture() override;

  // Loads the menu and runs its first frame.
  void OpenMenu();
  void Frames(int n);
  void Load(const std::string& scene);

  MainMenuManager& menu() { return *MainMenuManager::Instance; }
  UserStatsHolder& holder() { return *UserStatsHolder::Instance; }
  AdEmpty& bridge() { return *AdEmpty::Instance; }
  sl::Entity& At(const std::string& path);
  sl::SimulatedAdvertService& service() { return sl::AndroidActivity::Of(engine).service(); }
  std::vector<std::string> Calls();
  sl::RecordingAudioBackend& Recorded() { return *sl::AudioSystem::Of(engine).recording(); }
  std::size_t Played(const char* clip) { return Recorded().Count(sl::AudioCall::kPlay, clip); }
  sl::Sprite* Sprite(const std::string& name);
  std::string CashLabel();

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;

 private:
  void BuildMenu(sl::Scene& s);
  sl::AudioClip* Clip(const std::string& name);

  std::vector<std::unique_ptr<sl::AudioClip>> clips_;
  std::vector<std::unique_ptr<sl::Sprite>> sprites_;
};

}  // namespace game::test
