/*
 * Turns a quality level into its fixed settings or its name, and a name back into a level.
 */
#include "platform/render/graphics_quality.h"

namespace sl {

GraphicsSettings GraphicsSettings::For(GraphicsLevel level) {
  switch (level) {
    case GraphicsLevel::kLow:
      return {level, false, 512, 0.4f, 0.6f};
    case GraphicsLevel::kHigh:
      return {level, true, 2048, 1.0f, 1.0f};
    case GraphicsLevel::kMedium:
      break;
  }
  // Medium leaves the switch to end here, as would a value outside the enum.
  return {GraphicsLevel::kMedium, true, 1024, 0.7f, 0.85f};
}

std::string_view NameOf(GraphicsLevel level) {
  switch (level) {
    case GraphicsLevel::kLow:
      return "low";
    case GraphicsLevel::kHigh:
      return "high";
    case GraphicsLevel::kMedium:
      break;
  }
  return "medium";
}

std::optional<GraphicsLevel> GraphicsLevelNamed(std::string_view name) {
  // Comparing through NameOf keeps one spelling for both directions; the match is case-sensitive.
  for (GraphicsLevel level : {GraphicsLevel::kLow, GraphicsLevel::kMedium, GraphicsLevel::kHigh})
    if (NameOf(level) == name) return level;
  return std::nullopt;
}

}  // namespace sl
