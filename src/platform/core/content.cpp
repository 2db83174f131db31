/*
 * Reads a content folder whole into a Content object, then hands that to an engine as a separate
 * step. Read takes the build list first, then the manifest and the template files, gathering them
 * in a Staging whose lookup also sees the existing registry. Templates are built once all are
 * declared, and scenes are read last, so both can name anything the folder holds. Install moves
 * the assets into the registry before it registers the scene builders, and uses up the object's
 * assets in doing so.
 */
#include "platform/core/content.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/json_place.h"
#include "platform/core/template_asset.h"
#include "platform/core/template_library.h"

namespace sl {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What the folder declares, before it joins a registry.
struct Staging {
  explicit Staging(const AssetRegistry& registry) : existing(registry) {}

  // Looks among the folder's templates, then its other assets, then the registry. The pointer is
  // borrowed: the owner is the staging or the registry.
  Asset* Find(std::string_view kind, std::string_view name) const {
    if (kind == Template::kKind)
      if (Template* t = templates.Find(name)) return t;
    auto it = assets.find(std::make_pair(std::string(kind), std::string(name)));
    if (it != assets.end()) return it->second.get();
    return existing.Find(kind, name);
  }

  // Held by reference, so the registry must outlive the staging.
  const AssetRegistry& existing;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> assets;
  TemplateLibrary templates;
};

// Returns the scene names in file order, and a name's position becomes the scene's build index.
std::vector<std::string> ReadBuildList(const fs::path& dir) {
  const fs::path path = dir / "build.json";
  const std::string file = path.string();
  const json build = ReadJsonFile(path);
  const JsonPlace top(file);
  ExpectObject(build, top, {"scenes"});
  const JsonPlace list_at = top.Key("scenes");
  const json& list = ExpectArray(Require(build, "scenes", top), list_at);
  // LargestScene relies on this check, since it takes entry 0 without looking.
  if (list.empty()) list_at.Fail("the build needs at least one scene");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonPlace at = list_at.Index(i);
    const std::string& name = ExpectText(list[i], at);
    if (name.empty()) at.Fail("a scene name cannot be empty");
    if (std::find(names.begin(), names.end(), name) != names.end())
      at.Fail("scene \"" + name + "\" is listed twice");
    // The error-code form does not throw, so an unreadable path ends in the same message, with its
    // place in the list, as a missing file.
    std::error_code ec;
    if (!fs::is_regular_file(dir / "scenes" / (name + ".json"), ec))
      at.Fail("there is no scene file scenes/" + name + ".json");
    names.push_back(name);
  }
  return names;
}

// Compares with the registry alone. A clash between two templates of the folder shows when Declare
// refuses the second.
void CheckFree(const Staging& staging, std::string_view kind, const std::string& name,
               const JsonPlace& place) {
  if (staging.existing.Find(kind, name))
    place.Fail("a " + std::string(kind) + " named \"" + name + "\" is loaded already");
}

void ReadManifest(const fs::path& path, Staging& staging) {
  const std::string file = path.string();
  const json manifest = ReadJsonFile(path);
  const JsonPlace top(file);
  ExpectObject(manifest, top);
  for (auto kind = manifest.begin(); kind != manifest.end(); ++kind) {
    const JsonPlace kind_at = top.Key(kind.key());
    ExpectObject(kind.value(), kind_at);
    const bool is_template = kind.key() == Template::kKind;
    const AssetFactory* factory = AssetKinds::Get().Find(kind.key());
    // Templates pass this check too, so their kind must be registered even though its factory is
    // not called here.
    if (!factory) kind_at.Fail("unknown asset kind \"" + kind.key() + "\"");
    for (auto item = kind.value().begin(); item != kind.value().end(); ++item) {
      const JsonPlace at = kind_at.Key(item.key());
      CheckFree(staging, kind.key(), item.key(), at);
      if (is_template) {
        // Built later with the folder's other templates, so they may name each other.
        staging.templates.Declare(item.key(), file, kind.key() + "." + item.key(), item.value());
        continue;
      }
      std::unique_ptr<Asset> asset;
      // A factory knows nothing of the file it serves, so its error is raised again with the place
      // of the item.
      try {
        asset = (*factory)(item.key(), item.value());
      } catch (const std::exception& e) {
        at.Fail(e.what());
      }
      // The staging files the asset under the manifest's kind, while Install asks the asset
      // itself, so the two must agree.
      if (!asset || asset->kind() != kind.key()) at.Fail("the asset kind made no such asset");
      staging.assets.emplace(std::make_pair(kind.key(), item.key()), std::move(asset));
    }
  }
}

void DeclareTemplateFiles(const fs::path& dir, Staging& staging) {
  std::error_code ec;
  // A folder without templates is allowed and adds nothing.
  if (!fs::is_directory(dir, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  // Directory order is unspecified. Sorting makes the declaration order, and so the first error
  // reported, the same on every machine.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    const std::string file = path.string();
    const std::string name = path.stem().string();
    const JsonPlace top(file);
    CheckFree(staging, Template::kKind, name, top);
    if (!staging.templates.Declare(name, file, "", ReadJsonFile(path)))
      top.Fail("template \"" + name + "\" is declared in assets.json too");
  }
}

}  // namespace

Content Content::Read(const fs::path& dir, const AssetRegistry& existing) {
  Content content;
  content.build_list_ = ReadBuildList(dir);
  Staging staging(existing);
  std::error_code ec;
  if (fs::exists(dir / "assets.json", ec)) {
    // Covers the reading of the manifest, which is when the asset factories run.
    const AssetFolder::Scope folder(dir);
    ReadManifest(dir / "assets.json", staging);
  }
  DeclareTemplateFiles(dir / "templates", staging);

  // Captures the local staging by reference, so nothing may keep this lookup for use after Read
  // returns.
  const AssetLookup lookup = [&staging](std::string_view kind, std::string_view name) {
    return staging.Find(kind, name);
  };
  staging.templates.BuildAll(lookup);
  // Scenes are added in build order, so scenes_[i] belongs to build_list_[i]. Install, scene and
  // LargestScene all index the two lists together.
  for (const std::string& name : content.build_list_)
    content.scenes_.push_back(SceneFile::Read(dir / "scenes" / (name + ".json"), lookup));

  // Moving leaves null pointers in the staging, so this must follow the last lookup. The assets
  // themselves stay where they are, and pointers handed out by the lookup remain good.
  for (auto& [key, asset] : staging.assets) content.assets_.push_back(std::move(asset));
  for (auto& t : staging.templates.TakeAll()) content.assets_.push_back(std::move(t));
  return content;
}

void Content::Load(Engine& engine, const fs::path& dir) {
  Read(dir, engine.assets()).Install(engine);
}

void Content::Install(Engine& engine) && {
  AssetRegistry& registry = engine.assets();
  // All names are checked before the first Add, so a clash at the last asset still leaves the
  // registry untouched.
  for (const auto& asset : assets_)
    if (registry.Find(asset->kind(), asset->name()))
      throw SceneError("content: a " + std::string(asset->kind()) + " named \"" + asset->name() +
                       "\" is loaded already");
  for (auto& asset : assets_) registry.Add(std::move(asset));
  // The moved-from entries are null and would be dereferenced by a later walk.
  assets_.clear();
  engine.SetBuildList(build_list_);
  for (std::size_t i = 0; i < build_list_.size(); ++i)
    engine.RegisterScene(build_list_[i], SceneFile::Builder(scenes_[i], registry));
}

const SceneFile* Content::scene(std::string_view name) const {
  for (std::size_t i = 0; i < build_list_.size(); ++i)
    if (build_list_[i] == name) return scenes_[i].get();
  return nullptr;
}

const std::string& Content::LargestScene() const {
  std::size_t best = 0;
  // The strict comparison keeps the earlier scene on a tie: counts of 5, 9 and 9 choose index 1.
  for (std::size_t i = 1; i < scenes_.size(); ++i)
    if (scenes_[i]->objectCount() > scenes_[best]->objectCount()) best = i;
  return build_list_[best];
}

}  // namespace sl
