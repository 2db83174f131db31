#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adverts/ad_empty.h"
#include "platform/android/android_activity.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace game::test {

// An engine with a bridge object named as the simulated service addresses it,
// and its two dialogs below it, as the game's scenes hold them.
class BridgeFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60;

  BridgeFixture();
  ~BridgeFixture() override;

  // A dormant bridge tree, for a scene builder or Adopt.
  static std::unique_ptr<sl::Entity> BridgeTree();
  // The bridge, or null when it destroyed itself as a later copy.
  AdEmpty* MakeBridge();
  void Frames(int n);
  sl::SimulatedAdvertService& service() { return sl::AndroidActivity::Of(engine).service(); }
  // The calls received so far, described ("ADShowReward(\"Reward\")").
  std::vector<std::string> Calls();
  std::vector<std::string> LogLines() { return engine.log().lines(); }
  sl::Entity& At(AdEmpty& bridge, const std::string& path) const;
  sl::Button& ButtonAt(AdEmpty& bridge, const std::string& path) const;
  double timeScale() { return engine.time().timeScale; }

  sl::Engine engine;
};

}  // namespace game::test
