/*
 * Reads a content folder's JSON into plain trees of objects and components, expanding template
 * references without creating any engine object. Read gathers the build list and the templates;
 * Scene and ParseScene then parse one scene and hand its objects to a new Expander, which works by
 * recursion: Object calls Template for a reference, Template calls Object on the declaration, and
 * Overrides edits the copy that comes back. Scene templates win over the folder's. Wrong input
 * ends in a failure that names the file and the place in it.
 */
#include "objectives/scene_outline.h"

#include <algorithm>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/json_place.h"
#include "platform/core/object_budget.h"

namespace game {

namespace fs = std::filesystem;
using nlohmann::json;

// Walks depth first, this object before its children, each object's components in listed order.
// The pointers lead into this tree and dangle once its vectors grow or the tree is destroyed.
std::vector<const OutlineComponent*> OutlineObject::FindAll(std::string_view type) const {
  std::vector<const OutlineComponent*> found;
  std::function<void(const OutlineObject&)> walk = [&](const OutlineObject& o) {
    for (const OutlineComponent& c : o.components)
      if (c.type == type) found.push_back(&c);
    for (const OutlineObject& child : o.children) walk(child);
  };
  walk(*this);
  return found;
}

// Tests this object, then each child's whole subtree in order, so an ancestor wins over its
// descendants.
const OutlineObject* OutlineObject::FindWith(std::string_view type) const {
  if (Component(type)) return this;
  for (const OutlineObject& child : children)
    if (const OutlineObject* found = child.FindWith(type)) return found;
  return nullptr;
}

const OutlineComponent* OutlineObject::Component(std::string_view type) const {
  for (const OutlineComponent& c : components)
    if (c.type == type) return &c;
  return nullptr;
}

namespace {

// Expands one scene's objects: the scene's own templates first, then the folder's.
class Expander {
 public:
  // Keeps references, so both maps must outlive the expander. One expander serves a whole scene,
  // which lets budget_ count all its roots together.
  Expander(const ContentOutline::Templates& folder, const ContentOutline::Templates& scene)
      : folder_(folder), scene_(scene) {}

  // default_name is given only for a template's top object, which may omit its name and then takes
  // the template's; a scene object or child without a name or template fails.
  OutlineObject Object(const json& o, const sl::JsonPlace& at, const std::string* default_name) {
    sl::ExpectObject(o, at);
    // As the loader counts a build: copies of copies soon ask for millions.
    budget_.Take(1, at);
    OutlineObject out;
    if (auto t = o.find("template"); t != o.end()) {
      const sl::JsonPlace template_at = at.Key("template");
      const std::string& name = sl::ExpectText(*t, template_at);
      // The order matters: the copy is made, renamed and overridden before the reference's own
      // components and children are appended below, so override paths meet the template's objects
      // and not those.
      out = Template(name, template_at);
      if (auto n = o.find("name"); n != o.end()) out.name = sl::ExpectText(*n, at.Key("name"));
      if (auto list = o.find("overrides"); list != o.end())
        Overrides(*list, at.Key("overrides"), out, name);
    } else if (auto n = o.find("name"); n != o.end()) {
      out.name = sl::ExpectText(*n, at.Key("name"));
    } else if (default_name) {
      out.name = *default_name;
    } else {
      at.Fail("missing \"name\"");
    }
    if (auto list = o.find("components"); list != o.end()) {
      const sl::JsonPlace list_at = at.Key("components");
      sl::ExpectArray(*list, list_at);
      for (std::size_t i = 0; i < list->size(); ++i)
        out.components.push_back(Component((*list)[i], list_at.Index(i)));
    }
    if (auto list = o.find("children"); list != o.end()) {
      const sl::JsonPlace list_at = at.Key("children");
      sl::ExpectArray(*list, list_at);
      for (std::size_t i = 0; i < list->size(); ++i)
        out.children.push_back(Object((*list)[i], list_at.Index(i), nullptr));
    }
    return out;
  }

 private:
  // Looks in the scene's templates first, then the folder's. open_ holds the chain being expanded:
  // if A holds B and B holds A, the second A is found there and fails instead of recursing
  // forever.
  OutlineObject Template(const std::string& name, const sl::JsonPlace& at) {
    const ContentOutline::Declared* declared = Find(scene_, name);
    if (!declared) declared = Find(folder_, name);
    if (!declared) at.Fail("unknown template \"" + name + "\"");
    if (std::find(open_.begin(), open_.end(), name) != open_.end())
      at.Fail("template \"" + name + "\" contains itself");
    open_.push_back(name);
    const sl::JsonPlace top(declared->file, declared->prefix);
    OutlineObject copy = Object(declared->object, top, &name);
    // Popped so that siblings may use the same template again; only nesting is refused.
    open_.pop_back();
    return copy;
  }

  static const ContentOutline::Declared* Find(const ContentOutline::Templates& in,
                                              const std::string& name) {
    auto it = in.find(name);
    return it == in.end() ? nullptr : &it->second;
  }

  static OutlineComponent Component(const json& c, const sl::JsonPlace& at) {
    sl::ExpectObject(c, at);
    OutlineComponent out;
    out.type = sl::ExpectText(sl::Require(c, "type", at), at.Key("type"));
    if (auto f = c.find("fields"); f != c.end()) {
      sl::ExpectObject(*f, at.Key("fields"));
      out.fields = *f;
    }
    return out;
  }

  // As the loader reads an override: one that only adds children changes no component.
  static bool ChangesComponent(const json& entry) {
    return entry.contains("type") || entry.contains("add") || entry.contains("enabled") ||
           entry.contains("fields");
  }

  // Follows child names from root; empty and "." parts are skipped, so "Body//./Gun" acts as
  // "Body/Gun" and an empty path gives root itself. Among children of the same name the first is
  // taken; null means no match.
  static OutlineObject* Relative(OutlineObject& root, std::string_view path) {
    OutlineObject* at = &root;
    while (!path.empty()) {
      const std::size_t slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      auto it = std::find_if(at->children.begin(), at->children.end(),
                             [&](const OutlineObject& c) { return c.name == part; });
      if (it == at->children.end()) return nullptr;
      at = &*it;
    }
    return at;
  }

  // Applies the entries in order to the copy only, leaving the declaration as it was. A later
  // entry can therefore address an object that an earlier one added, and a component change acts
  // on fields already changed.
  void Overrides(const json& list, const sl::JsonPlace& place, OutlineObject& copy,
                 const std::string& template_name) {
    sl::ExpectArray(list, place);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const sl::JsonPlace at = place.Index(i);
      const json& entry = list[i];
      sl::ExpectObject(entry, at);
      const sl::JsonPlace path_at = at.Key("path");
      const std::string& path = sl::ExpectText(sl::Require(entry, "path", at), path_at);
      // Found anew for each entry, since adding children can move objects in their vector.
      OutlineObject* target = Relative(copy, path);
      if (!target)
        path_at.Fail("template \"" + template_name + "\" has no object at \"" + path + "\"");
      // Objects added inside the copy, after the object's own children.
      if (auto added = entry.find("children"); added != entry.end()) {
        const sl::JsonPlace list_at = at.Key("children");
        sl::ExpectArray(*added, list_at);
        for (std::size_t j = 0; j < added->size(); ++j)
          target->children.push_back(Object((*added)[j], list_at.Index(j), nullptr));
        // Without this an entry that only adds children would fail below for lack of a type.
        if (!ChangesComponent(entry)) continue;
      }
      OutlineComponent change = Component(entry, at);
      bool add = false;
      if (auto a = entry.find("add"); a != entry.end()) add = sl::ExpectBool(*a, at.Key("add"));
      if (add) {
        target->components.push_back(std::move(change));
        continue;
      }
      // Only the first component of the type is changed; later duplicates in the object keep their
      // fields.
      auto it = std::find_if(target->components.begin(), target->components.end(),
                             [&](const OutlineComponent& c) { return c.type == change.type; });
      if (it == target->components.end())
        at.Key("type").Fail("object \"" + path + "\" of template \"" + template_name +
                            "\" has no " + change.type);
      // Merges by top-level key: {a: 1, b: 2} updated with {b: 5} gives {a: 1, b: 5}. A nested
      // object is replaced whole.
      it->fields.update(change.fields);
    }
  }

  const ContentOutline::Templates& folder_;
  const ContentOutline::Templates& scene_;
  std::vector<std::string> open_;  // templates being expanded, innermost last
  sl::ObjectBudget budget_{sl::kMaxBuiltObjects, "a scene may build at most " +
                                                     std::to_string(sl::kMaxBuiltObjects) +
                                                     " objects, template copies included"};
};

}  // namespace

ContentOutline ContentOutline::Read(const fs::path& dir) {
  return Read(dir, ContentOutline());
}

// Starts from the earlier folder's templates but keeps only this folder's build list. Later
// sources replace same-named templates: earlier folders, then assets.json, then the templates
// folder.
ContentOutline ContentOutline::Read(const fs::path& dir, const ContentOutline& earlier) {
  ContentOutline outline;
  outline.dir_ = dir;
  outline.templates_ = earlier.templates_;
  const fs::path build_path = dir / "build.json";
  const std::string build_file = build_path.string();
  const json build = sl::ReadJsonFile(build_path);
  const sl::JsonPlace build_top(build_file);
  sl::ExpectObject(build, build_top);
  const sl::JsonPlace list_at = build_top.Key("scenes");
  const json& list = sl::ExpectArray(sl::Require(build, "scenes", build_top), list_at);
  for (std::size_t i = 0; i < list.size(); ++i)
    outline.build_list_.push_back(sl::ExpectText(list[i], list_at.Index(i)));

  std::error_code ec;
  const fs::path manifest_path = dir / "assets.json";
  if (fs::exists(manifest_path, ec)) {
    const std::string file = manifest_path.string();
    const json manifest = sl::ReadJsonFile(manifest_path);
    sl::ExpectObject(manifest, sl::JsonPlace(file));
    if (auto t = manifest.find("Template"); t != manifest.end() && t->is_object())
      for (auto item = t->begin(); item != t->end(); ++item)
        outline.templates_[item.key()] = Declared{file, "Template." + item.key(), item.value()};
  }
  // A file named crate.json declares template crate, and its whole content is the object, hence
  // the empty prefix. Subfolders are not searched.
  if (fs::is_directory(dir / "templates", ec))
    for (const auto& entry : fs::directory_iterator(dir / "templates"))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        outline.templates_[entry.path().stem().string()] =
            Declared{entry.path().string(), "", sl::ReadJsonFile(entry.path())};
  return outline;
}

std::vector<OutlineObject> ContentOutline::Scene(const std::string& name) const {
  const fs::path path = dir_ / "scenes" / (name + ".json");
  return ParseScene(path.string(), sl::ReadTextFile(path));
}

std::vector<OutlineObject> ContentOutline::ParseScene(const std::string& file,
                                                      std::string_view text) const {
  const json doc = sl::ParseJsonText(text, file);
  const sl::JsonPlace top(file);
  sl::ExpectObject(doc, top);

  Templates own;
  if (auto t = doc.find("templates"); t != doc.end()) {
    sl::ExpectObject(*t, top.Key("templates"));
    for (auto item = t->begin(); item != t->end(); ++item)
      own[item.key()] = Declared{file, "templates." + item.key(), item.value()};
  }
  Expander expand(templates_, own);
  const sl::JsonPlace objects_at = top.Key("objects");
  const json& objects = sl::ExpectArray(sl::Require(doc, "objects", top), objects_at);
  std::vector<OutlineObject> roots;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const json& o = objects[i];
    OutlineObject root = expand.Object(o, objects_at.Index(i), nullptr);
    // An unpacked copy's children are roots in its place, as the loader has them.
    if (auto unpack = o.find("unpack"); o.is_object() && unpack != o.end() && *unpack == true) {
      // The root's own name and components are dropped. unpack is read only here, so it has no
      // effect on nested objects, and a value other than true leaves the root whole.
      for (OutlineObject& child : root.children) roots.push_back(std::move(child));
      continue;
    }
    roots.push_back(std::move(root));
  }
  return roots;
}

}  // namespace game
