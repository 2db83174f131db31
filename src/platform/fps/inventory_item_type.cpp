#include "platform/fps/inventory_item_type.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sl {
namespace {

// The declaration carries no properties: the name is the whole item type.
[[maybe_unused]] const bool kItemTypeKind =
    (AssetKinds::Get().Register(std::string(InventoryItemType::kKind),
                                [](const std::string& name, const nlohmann::json& props) {
                                  if (!props.is_null() && !(props.is_object() && props.empty()))
                                    throw std::runtime_error(std::string(InventoryItemType::kKind) +
                                                             ": takes no properties");
                                  return std::unique_ptr<Asset>(
                                      std::make_unique<InventoryItemType>(name));
                                }),
     true);

}  // namespace
}  // namespace sl
