#pragma once
// A kind of thing the player's inventory can hold ("Pistol01", "Grenade"),
// declared as a named asset so scenes and code share one instance.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/asset.h"

namespace sl {

class InventoryItemType : public Asset {
 public:
  static constexpr std::string_view kKind = "InventoryItemType";
  using Asset::Asset;
  std::string_view kind() const override { return kKind; }
  // The declaration carries no properties: the name is the whole item type.
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props);
};

}  // namespace sl
