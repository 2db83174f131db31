/*
 * Keeps asset factories by kind and built assets by kind and name, and tracks per thread the
 * folder against which file names in declarations are resolved.
 */
#include "platform/core/asset.h"

namespace sl {

namespace {
thread_local std::filesystem::path current_folder;
}  // namespace

const std::filesystem::path& AssetFolder::Current() {
  return current_folder;
}

// Scopes must end in reverse order on the thread that opened them, as each puts back the folder it
// found.
AssetFolder::Scope::Scope(std::filesystem::path folder) : previous_(std::move(current_folder)) {
  current_folder = std::move(folder);
}

AssetFolder::Scope::~Scope() {
  current_folder = std::move(previous_);
}

// An absolute `file` replaces the folder: with "content", "a.png" gives "content/a.png" but
// "/x/a.png" stays.
std::filesystem::path AssetFolder::Resolve(const std::string& file) {
  return current_folder.empty() ? std::filesystem::path(file) : current_folder / file;
}

AssetKinds& AssetKinds::Get() {
  static AssetKinds kinds;
  return kinds;
}

// Registering a kind again replaces its factory.
void AssetKinds::Register(std::string kind, AssetFactory factory) {
  factories_[std::move(kind)] = std::move(factory);
}

const AssetFactory* AssetKinds::Find(std::string_view kind) const {
  auto it = factories_.find(kind);
  return it == factories_.end() ? nullptr : &it->second;
}

// A refused duplicate is destroyed, since the call took ownership.
Asset* AssetRegistry::Add(std::unique_ptr<Asset> asset) {
  auto key = std::make_pair(std::string(asset->kind()), asset->name());
  auto [it, inserted] = assets_.emplace(std::move(key), std::move(asset));
  return inserted ? it->second.get() : nullptr;
}

Asset* AssetRegistry::Find(std::string_view kind, std::string_view name) const {
  auto it = assets_.find(std::make_pair(std::string(kind), std::string(name)));
  return it == assets_.end() ? nullptr : it->second.get();
}

std::vector<Asset*> AssetRegistry::All(std::string_view kind) const {
  std::vector<Asset*> out;
  // Keys sort by kind, then name, which gives the name order.
  for (const auto& [key, asset] : assets_)
    if (key.first == kind) out.push_back(asset.get());
  return out;
}

}  // namespace sl
