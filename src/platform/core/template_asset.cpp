#include "platform/core/template_asset.h"

#include "platform/core/engine.h"
#include "platform/core/template_library.h"

namespace sl {

Template::Template(std::string name)
    : Asset(name), root_(std::make_unique<Entity>(std::move(name))) {}

Template::Template(std::string name, std::unique_ptr<Entity> root)
    : Asset(std::move(name)), root_(std::move(root)) {}

namespace {

// A template declared on its own, from its object description; other assets and
// templates it names come from the current engine's registry. (The content
// loader builds its templates together instead, so they may name each other.)
std::unique_ptr<Asset> MakeTemplate(const std::string& name, const nlohmann::json& object) {
  AssetLookup lookup = [](std::string_view kind, std::string_view asset) -> Asset* {
    return Engine::HasCurrent() ? Engine::Get().assets().Find(kind, asset) : nullptr;
  };
  TemplateLibrary library;
  library.Declare(name, "template \"" + name + "\"", "", object);
  library.BuildAll(lookup);
  return std::move(library.TakeAll().front());
}

}  // namespace

std::unique_ptr<Asset> Template::Declare(const std::string& name, const nlohmann::json& object) {
  return MakeTemplate(name, object);
}

}  // namespace sl
