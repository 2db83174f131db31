/*
 * Builds an item type from its asset declaration, accepting null or an empty object as properties
 * and throwing on anything else, an empty array included.
 */
#include "platform/fps/inventory_item_type.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sl {

std::unique_ptr<Asset> InventoryItemType::Declare(const std::string& name,
                                                  const nlohmann::json& props) {
  if (!props.is_null() && !(props.is_object() && props.empty()))
    throw std::runtime_error(std::string(kKind) + ": takes no properties");
  return std::make_unique<InventoryItemType>(name);
}

}  // namespace sl
