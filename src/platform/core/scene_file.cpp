/*
 * Turns scene text into a checked, shareable object that can fill any number of scenes. Parsing
 * reads the JSON, builds the file's own templates first because the objects may copy them, then
 * builds the objects into a throwaway scene. That trial and every later load share one private
 * Build; only the trial holds components to their class rules.
 */
#include "platform/core/scene_file.h"

#include "platform/core/json_place.h"
#include "platform/core/object_builder.h"

namespace sl {
namespace {

// Counts the object itself and everything below it: a root with two childless children gives 3.
std::size_t CountObjects(const Entity& e) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < e.childCount(); ++i) n += CountObjects(*e.child(i));
  return n;
}

}  // namespace

std::shared_ptr<const SceneFile> SceneFile::Parse(std::string file, std::string_view text,
                                                  const AssetLookup& lookup) {
  // The constructor is private, which std::make_shared could not reach, hence the plain new.
  std::shared_ptr<SceneFile> parsed(new SceneFile());
  parsed->file_ = std::move(file);
  parsed->doc_ = ParseJsonText(text, parsed->file_);
  parsed->templates_ = std::make_unique<TemplateLibrary>();
  const JsonPlace top(parsed->file_);
  ExpectObject(parsed->doc_, top, {"objects", "templates"});
  // "objects" must be present, even if its list is empty; "templates" below may be left out.
  ExpectArray(Require(parsed->doc_, "objects", top), top.Key("objects"));

  if (auto it = parsed->doc_.find("templates"); it != parsed->doc_.end()) {
    const JsonPlace list_at = top.Key("templates");
    ExpectObject(*it, list_at);
    for (auto t = it->begin(); t != it->end(); ++t) {
      // One name, one template: a scene may not hide a template of the content folder.
      if (lookup(Template::kKind, t.key()))
        list_at.Key(t.key()).Fail("a template named \"" + t.key() + "\" exists already");
      parsed->templates_->Declare(t.key(), parsed->file_, "templates." + t.key(), t.value());
    }
    parsed->templates_->BuildAll(lookup);
  }

  // Checked by building it once: every later build of the same file with the same assets
  // succeeds, and keeps the rules of its classes as this one does.
  Scene trial(parsed->file_, -1);
  parsed->Build(trial, lookup, true);
  for (const auto& root : trial.roots()) parsed->object_count_ += CountObjects(*root);
  return parsed;
}

std::shared_ptr<const SceneFile> SceneFile::Read(const std::filesystem::path& path,
                                                 const AssetLookup& lookup) {
  return Parse(path.string(), ReadTextFile(path), lookup);
}

void SceneFile::Build(Scene& scene, const AssetLookup& lookup) const {
  Build(scene, lookup, false);
}

void SceneFile::Build(Scene& scene, const AssetLookup& lookup, bool check_rules) const {
  // Each build starts with a budget of its own, so repeated loads do not use up one another's
  // allowance.
  ObjectBudget budget(kMaxBuiltObjects, "a scene may build at most " +
                                            std::to_string(kMaxBuiltObjects) +
                                            " objects, template copies included");
  ObjectBuilder builder(*templates_, lookup, budget);
  if (check_rules) builder.CheckRules();
  builder.BuildScene(doc_["objects"], JsonPlace(file_).Key("objects"), scene);
}

SceneBuilder SceneFile::Builder(std::shared_ptr<const SceneFile> file,
                                const AssetRegistry& assets) {
  // The builder shares ownership of the parsed file, so the file lives as long as a copy of the
  // builder does.
  return [file = std::move(file), lookup = LookupIn(assets)](Scene& scene) {
    file->Build(scene, lookup);
  };
}

}  // namespace sl
