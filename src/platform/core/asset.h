#pragma once
// Named, read-only resources a scene refers to by name: audio clips, sprites,
// materials, textures, animator controllers, object templates. Each kind
// registers itself so content files can declare assets without the engine
// knowing the kinds.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ref.h"

namespace sl {

class Asset {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  virtual std::string_view kind() const = 0;
  Lifetime& lifetime() { return lifetime_; }

 private:
  std::string name_;
  Lifetime lifetime_;
};

// Builds an asset of one kind from its declaration in a content file; throws
// std::runtime_error with the reason when the declaration is wrong.
using AssetFactory =
    std::function<std::unique_ptr<Asset>(const std::string& name, const nlohmann::json& props)>;

// The folder of the content whose manifest is being declared, set around the
// declarations (Content::Read), so that a kind whose assets name files (a
// texture's picture, a mesh's model) finds them in the folder that declared
// them, whichever of several folders a build plays. Empty outside a read:
// paths then stay as written.
class AssetFolder {
 public:
  static const std::filesystem::path& Current();
  // Sets the folder until the scope ends (scopes nest).
  class Scope {
   public:
    explicit Scope(std::filesystem::path folder);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::filesystem::path previous_;
  };
  // `file` in the current folder; `file` itself when there is none.
  static std::filesystem::path Resolve(const std::string& file);
};

class AssetKinds {
 public:
  static AssetKinds& Get();
  void Register(std::string kind, AssetFactory factory);
  const AssetFactory* Find(std::string_view kind) const;

 private:
  std::map<std::string, AssetFactory, std::less<>> factories_;
};

class AssetRegistry {
 public:
  // Replaces nothing: a second asset of one kind and name is refused (returns null).
  Asset* Add(std::unique_ptr<Asset> asset);
  Asset* Find(std::string_view kind, std::string_view name) const;
  template <class A>
  A* Find(std::string_view name) const {
    return static_cast<A*>(Find(A::kKind, name));
  }
  // Every asset of the kind, by name.
  std::vector<Asset*> All(std::string_view kind) const;
  void Clear() { assets_.clear(); }

 private:
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>, std::less<>> assets_;
};

}  // namespace sl
