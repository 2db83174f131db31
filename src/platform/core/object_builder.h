#pragma once
// Builds dormant entity trees from the object descriptions of a scene or a
// template file (docs/scene-format.md). Two walks over the same JSON: the
// first makes every object and component, the second sets the fields, so a
// reference may name any object of the file, before or after it. The first
// walk keeps to the limits of object_budget.h as it goes.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_value_reader.h"
#include "platform/core/json_place.h"
#include "platform/core/object_budget.h"
#include "platform/core/template_library.h"

namespace sl {

class Component;
class Entity;
class Scene;
class Template;

class ObjectBuilder : public ReferenceScope {
 public:
  // Names resolve in `local` first, then through `outer`. Every object made,
  // template copies included, is taken from `budget`.
  ObjectBuilder(TemplateLibrary& local, const AssetLookup& outer, ObjectBudget& budget)
      : local_(local), outer_(outer), budget_(budget) {}

  // Adds the objects of the list `objects` to `scene` as roots; paths start at
  // the scene's roots. Throws SceneError, leaving `scene` partly filled.
  void BuildScene(const nlohmann::json& objects, const JsonPlace& place, Scene& scene);
  // From now on, BuildScene holds the scene it built to its classes' rules
  // (scene_rules.h), failing at the description of the first object that
  // breaks one: its own, or that of the template copy it came with.
  void CheckRules() { check_rules_ = true; }
  // One object, named `default_name` unless it says otherwise; paths start at it.
  std::unique_ptr<Entity> BuildTemplate(const nlohmann::json& object, const JsonPlace& place,
                                        const std::string& default_name);

  Entity* FindObject(std::string_view path) const override;
  Asset* FindAsset(std::string_view kind, std::string_view name) const override;

 private:
  std::unique_ptr<Entity> Shape(const nlohmann::json& o, const JsonPlace& place,
                                const std::string* default_name);
  std::unique_ptr<Entity> ShapeInstance(const nlohmann::json& o, const JsonPlace& place,
                                        bool may_unpack = false);
  static void CheckUnpackable(const Entity& root, const std::string& name, const JsonPlace& at);
  void ShapeOverrides(const nlohmann::json& list, const JsonPlace& place, Entity& instance,
                      const std::string& template_name);
  void ShapeOverride(const nlohmann::json& entry, const JsonPlace& at, Entity& target,
                     const std::string& path, const std::string& template_name);
  void ShapeProperties(const nlohmann::json& o, const JsonPlace& place, Entity& e);
  void ShapeComponents(const nlohmann::json& o, const JsonPlace& place, Entity& e);
  void ShapeChildren(const nlohmann::json& o, const JsonPlace& place, Entity& e);
  Component& AddComponent(Entity& e, const nlohmann::json& type, const JsonPlace& place);
  void SetEnabled(Component& c, const nlohmann::json& flag, const JsonPlace& place);
  // Fails at `place` when a tree `tree_depth` deep, put at the current level,
  // would nest too deep.
  void CheckDepth(std::size_t tree_depth, const JsonPlace& place) const;

  // Where an object was described in the file, for the rules' error lines.
  void Describe(const Entity& e, const nlohmann::json& o);
  void CheckRules(const Entity& e, const nlohmann::json& objects, const JsonPlace& place) const;

  void Fill(const nlohmann::json& o, const JsonPlace& place);
  void FillFields(const nlohmann::json& owner, const JsonPlace& place);
  void FillChildren(const nlohmann::json& o, const JsonPlace& place);

  TemplateLibrary& local_;
  const AssetLookup& outer_;
  ObjectBudget& budget_;
  std::size_t depth_ = 1;  // the level of the object being shaped; a root is 1
  Scene* scene_ = nullptr;
  Entity* root_ = nullptr;
  // Components in the order the first walk met their descriptions; the second
  // walk meets them in the same order.
  std::vector<Component*> components_;
  std::size_t cursor_ = 0;
  bool check_rules_ = false;
  // Only while the rules are checked: each object described in the file, or
  // the root of a template copy (and an unpacked copy's children), to its
  // description. Objects a copy brings count as their copy's.
  std::unordered_map<const Entity*, const nlohmann::json*> described_;
};

}  // namespace sl
