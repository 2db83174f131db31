#pragma once
// The object templates one content scope declares (the content folder's, or a
// scene's own "templates" section), built from their JSON once every name is
// known, so templates may contain and refer to each other in any order.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/asset.h"
#include "platform/core/object_budget.h"
#include "platform/core/template_asset.h"

namespace sl {

// Finds an asset by kind and name; null when there is none. Templates found
// this way have their trees built.
using AssetLookup = std::function<Asset*(std::string_view kind, std::string_view name)>;
AssetLookup LookupIn(const AssetRegistry& registry);

class TemplateLibrary {
 public:
  // The templates of one scope hold at most kMaxBuiltObjects objects together.
  TemplateLibrary();

  // `file` and `prefix` say where the declaration stands, for error lines
  // (prefix "templates.Lamp" inside a scene, empty for a template's own file).
  // Returns false when the name is declared here already.
  bool Declare(std::string name, std::string file, std::string prefix, nlohmann::json object);
  bool Has(std::string_view name) const { return entries_.count(name) != 0; }
  // The template, whether or not its tree is built yet; null if not declared here.
  Template* Find(std::string_view name) const;
  // The template with its tree built (now, if need be); null while it is being
  // built, that is when it would contain itself. Throws SceneError.
  const Template* Require(std::string_view name, const AssetLookup& outer);
  // Builds every declared template; throws SceneError at the first fault.
  void BuildAll(const AssetLookup& outer);
  // Hands the built templates over (to an asset registry); the library is empty after.
  std::vector<std::unique_ptr<Template>> TakeAll();
  std::size_t size() const { return entries_.size(); }

 private:
  enum class State { kDeclared, kBuilding, kBuilt };
  struct Entry {
    std::string file;
    std::string prefix;
    nlohmann::json object;
    std::unique_ptr<Template> made;
    State state = State::kDeclared;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  ObjectBudget budget_;
};

}  // namespace sl
