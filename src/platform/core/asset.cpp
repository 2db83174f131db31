/*
 * Holds two lookups: a process-wide table from kind to factory, where registering a kind again
 * replaces its factory, and a registry that owns assets by kind and name.
 */
#include "platform/core/asset.h"

namespace sl {

AssetKinds& AssetKinds::Get() {
  static AssetKinds kinds;
  return kinds;
}

void AssetKinds::Register(std::string kind, AssetFactory factory) {
  factories_[std::move(kind)] = std::move(factory);
}

const AssetFactory* AssetKinds::Find(std::string_view kind) const {
  auto it = factories_.find(kind);
  return it == factories_.end() ? nullptr : &it->second;
}

Asset* AssetRegistry::Add(std::unique_ptr<Asset> asset) {
  // Copied out before the asset is moved below; a refused duplicate is destroyed, not handed back.
  auto key = std::make_pair(std::string(asset->kind()), asset->name());
  auto [it, inserted] = assets_.emplace(std::move(key), std::move(asset));
  return inserted ? it->second.get() : nullptr;
}

Asset* AssetRegistry::Find(std::string_view kind, std::string_view name) const {
  auto it = assets_.find(std::make_pair(std::string(kind), std::string(name)));
  return it == assets_.end() ? nullptr : it->second.get();
}

}  // namespace sl
