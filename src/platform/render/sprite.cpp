#include "platform/render/sprite.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/render/asset_declaration.h"

namespace sl {
namespace {

[[maybe_unused]] const bool kSpriteKind =
    (AssetKinds::Get().Register(std::string(Sprite::kKind),
                                [](const std::string& name, const nlohmann::json& props) {
                                  render_declaration::ExpectKeys(props, Sprite::kKind, {"size"});
                                  return std::make_unique<Sprite>(
                                      name,
                                      render_declaration::ReadPixelSize(props, Sprite::kKind));
                                }),
     true);

}  // namespace
}  // namespace sl
