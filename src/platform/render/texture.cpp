#include "platform/render/texture.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/render/asset_declaration.h"

namespace sl {
namespace {

[[maybe_unused]] const bool kTextureKind =
    (AssetKinds::Get().Register(std::string(Texture::kKind),
                                [](const std::string& name, const nlohmann::json& props) {
                                  render_declaration::ExpectKeys(props, Texture::kKind, {"size"});
                                  return std::make_unique<Texture>(
                                      name,
                                      render_declaration::ReadPixelSize(props, Texture::kKind));
                                }),
     true);

}  // namespace
}  // namespace sl
