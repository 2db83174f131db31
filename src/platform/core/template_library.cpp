/*
 * Builds templates from JSON on demand. Declare stores the description beside an empty Template,
 * Require builds its tree once and tracks progress in the entry's state, and BuildAll requires
 * each entry in turn. Names should all be declared before building starts, and TakeAll comes last
 * because it empties the library.
 */
#include "platform/core/template_library.h"

#include "platform/core/json_place.h"
#include "platform/core/object_builder.h"

namespace sl {

// The returned function keeps a reference, so the registry must outlive it.
AssetLookup LookupIn(const AssetRegistry& registry) {
  return [&registry](std::string_view kind, std::string_view name) {
    return registry.Find(kind, name);
  };
}

TemplateLibrary::TemplateLibrary()
    : budget_(kMaxBuiltObjects,
              "the templates of one scene, or of the content folder, may hold at "
              "most " +
                  std::to_string(kMaxBuiltObjects) + " objects together") {}

bool TemplateLibrary::Declare(std::string name, std::string file, std::string prefix,
                              nlohmann::json object) {
  if (Has(name)) return false;
  // The name is copied here because the emplace below moves it.
  auto made = std::make_unique<Template>(name);
  entries_.emplace(std::move(name),
                   Entry{std::move(file), std::move(prefix), std::move(object), std::move(made)});
  return true;
}

Template* TemplateLibrary::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.made.get();
}

const Template* TemplateLibrary::Require(std::string_view name, const AssetLookup& outer) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.state == State::kBuilt) return entry.made.get();
  // If A contains B and B contains A, the inner request for A ends here instead of recursing
  // forever.
  if (entry.state == State::kBuilding) return nullptr;
  entry.state = State::kBuilding;
  ObjectBuilder builder(*this, outer, budget_);
  // Only the root is replaced; the Template object stays, so pointers from Find remain good.
  entry.made->SetRoot(
      builder.BuildTemplate(entry.object, JsonPlace(entry.file, entry.prefix), it->first));
  entry.state = State::kBuilt;
  return entry.made.get();
}

void TemplateLibrary::BuildAll(const AssetLookup& outer) {
  for (auto& [name, entry] : entries_) Require(name, outer);
}

std::vector<std::unique_ptr<Template>> TemplateLibrary::TakeAll() {
  std::vector<std::unique_ptr<Template>> out;
  for (auto& [name, entry] : entries_) out.push_back(std::move(entry.made));
  entries_.clear();
  return out;
}

}  // namespace sl
