#pragma once
// How much the window's drawing spends, one description per Engine
// (GraphicsQuality::Of), set by the game from the player's setting and read
// by the renderer. Headless nothing reads it, and it is no part of the game's
// state: the game's logic never looks at it.
//
// Three levels, each a fixed description:
//
// | level  | shadows | shadowMapSize | effectDensity | renderScale |
// |--------|---------|---------------|---------------|-------------|
// | low    | off     | 512           | 0.4           | 0.6         |
// | medium | on      | 1024          | 0.7           | 0.85        |
// | high   | on      | 2048          | 1             | 1           |
//
// - shadows: whether the sun casts shadows; shadowMapSize is the side of the
//   shadow map in texels (a power of two), unused while shadows are off;
// - effectDensity, 0..1: the share of an effect's particles (sparks, smoke,
//   blood) that are drawn; the game makes its effects all the same;
// - renderScale, 0.5..1: the 3D view's resolution against the window's on
//   each side, scaled up to the window; the interface is always drawn at the
//   window's own.
//
// An Engine starts at medium until the game sets it.

#include <optional>
#include <string_view>

#include "platform/core/engine.h"

namespace sl {

enum class GraphicsLevel { kLow = 0, kMedium = 1, kHigh = 2 };

struct GraphicsSettings {
  GraphicsLevel level = GraphicsLevel::kMedium;
  bool shadows = true;
  int shadowMapSize = 1024;
  float effectDensity = 0.7f;
  float renderScale = 0.85f;

  static GraphicsSettings For(GraphicsLevel level);
  bool operator==(const GraphicsSettings&) const = default;
};

// "low", "medium", "high".
std::string_view NameOf(GraphicsLevel level);
std::optional<GraphicsLevel> GraphicsLevelNamed(std::string_view name);

class GraphicsQuality : public EngineModule {
 public:
  static GraphicsQuality& Of(Engine& engine) { return engine.Module<GraphicsQuality>(); }

  const GraphicsSettings& settings() const { return settings_; }
  GraphicsLevel level() const { return settings_.level; }
  void Set(GraphicsLevel level) { settings_ = GraphicsSettings::For(level); }

 private:
  GraphicsSettings settings_ = GraphicsSettings::For(GraphicsLevel::kMedium);
};

}  // namespace sl
