#pragma once
// An object template: a dormant entity tree, declared in content/templates/ or
// in a scene's "templates" section, and copied into play with
// Engine::Instantiate(tmpl->root(), ...). Templates are assets, so a component
// field of type `Template*` names one by {"asset": "Name"}.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/asset.h"
#include "platform/core/entity.h"

namespace sl {

class Template : public Asset {
 public:
  static constexpr std::string_view kKind = "Template";

  // The root starts as an empty object named after the template, so fields may
  // point at a template while its tree is still being built.
  explicit Template(std::string name);
  Template(std::string name, std::unique_ptr<Entity> root);
  // The asset kind's declaration: a template on its own, from its object
  // description (other assets it names come from the current engine).
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& object);

  std::string_view kind() const override { return kKind; }
  // Never in play: no hook of the tree's components runs until it is copied.
  const Entity& root() const { return *root_; }
  Entity& root() { return *root_; }
  void SetRoot(std::unique_ptr<Entity> root) { root_ = std::move(root); }

 private:
  std::unique_ptr<Entity> root_;
};

}  // namespace sl
