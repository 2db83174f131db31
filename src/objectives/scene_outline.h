#pragma once
// What a content folder's scenes hold, read from their files without building
// anything: each object's name, its components by class name with the fields
// the file gives them, and its children, template copies expanded as the
// scene format says (docs/scene-format.md). Tools that look over level data
// use it, so the classes a file names need not be linked in to be counted.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct OutlineComponent {
  std::string type;
  nlohmann::json fields = nlohmann::json::object();  // as written; others keep their default
};

struct OutlineObject {
  std::string name;
  std::vector<OutlineComponent> components;
  std::vector<OutlineObject> children;

  // Components of class `type` on this object and every object under it, depth first.
  std::vector<const OutlineComponent*> FindAll(std::string_view type) const;
  // The first object, this one or under it, depth first, with a component of class `type`.
  const OutlineObject* FindWith(std::string_view type) const;
  const OutlineComponent* Component(std::string_view type) const;
};

class ContentOutline {
 public:
  // The build list, assets.json's templates and templates/*.json of `dir`.
  // Throws sl::SceneError (one line: file, place, reason).
  static ContentOutline Read(const std::filesystem::path& dir);
  // The same for a folder played after `earlier` in one build: its scenes
  // also see the templates `earlier` sees (docs/scene-format.md, "The content
  // folder"). A template named in both is this folder's; the loader refuses it.
  static ContentOutline Read(const std::filesystem::path& dir, const ContentOutline& earlier);

  const std::vector<std::string>& buildList() const { return build_list_; }
  const std::filesystem::path& dir() const { return dir_; }
  // The root objects of scenes/NAME.json. Throws sl::SceneError.
  std::vector<OutlineObject> Scene(const std::string& name) const;
  // The same for a scene file's text; `file` names it in error lines.
  std::vector<OutlineObject> ParseScene(const std::string& file, std::string_view text) const;

  struct Declared {
    std::string file;
    std::string prefix;  // where it stands in `file`, for error lines
    nlohmann::json object;
  };
  using Templates = std::map<std::string, Declared, std::less<>>;

 private:
  std::filesystem::path dir_;
  std::vector<std::string> build_list_;
  Templates templates_;
};

}  // namespace game
