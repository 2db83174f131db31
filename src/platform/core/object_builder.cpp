/*
 * Turns the JSON of a scene or of one template into entities. Shape and its helpers check the
 * keys, charge budget_, clone templates and push a pointer to each described component onto
 * components_. Fill then visits the descriptions in the same order, and FillFields takes the
 * components back through cursor_, so a change of order in one walk must be made in the other too.
 * While fields are read, references resolve through FindObject and FindAsset, which look in the
 * scene_ or root_ the build has set. The rule check, when switched on, comes last and finds its
 * way back to the JSON through described_.
 */
#include "platform/core/object_builder.h"

#include "platform/core/behaviour.h"
#include "platform/core/clone.h"
#include "platform/core/entity.h"
#include "platform/core/field_traits.h"
#include "platform/core/scene.h"
#include "platform/core/scene_rules.h"
#include "platform/core/template_asset.h"

namespace sl {

using nlohmann::json;

namespace {

// Layers are bits of a 32-bit mask where casts and cameras select them.
constexpr std::int64_t kLayerCount = 32;

std::string ExpectName(const json& j, const JsonPlace& place) {
  const std::string& name = ExpectText(j, place);
  if (name.empty()) place.Fail("an object name cannot be empty");
  if (name.find('/') != std::string::npos) place.Fail("an object name cannot contain '/'");
  return name;
}

// A path relative to `root`: "." is the root, "Lid" and "./Lid" a child.
Entity* FindRelative(Entity& root, std::string_view path) {
  if (path == ".") return &root;
  if (path.starts_with("./")) path.remove_prefix(2);
  // A bare "./" leaves an empty path, which names nothing; the root is reached by "." alone.
  return path.empty() ? nullptr : root.FindChild(path);
}

// An override changes (or adds) a component when it says anything about one;
// one that only adds children needs no type. The two walks ask the same.
bool ChangesComponent(const json& entry) {
  // An entry with only "path" and "children" gives false. One with only "path" gives true, so
  // ShapeOverride goes on to require its "type" instead of letting the entry pass without effect.
  return entry.contains("type") || entry.contains("add") || entry.contains("enabled") ||
         entry.contains("fields") || !entry.contains("children");
}

bool Unpacks(const json& o, const JsonPlace& place) {
  if (!o.is_object() || !o.contains("template")) return false;
  auto it = o.find("unpack");
  return it != o.end() && ExpectBool(*it, place.Key("unpack"));
}

// Fails with `reason` at the place of `node`, when it lies within `j` (at `place`).
void FailAtNode(const json& j, const JsonPlace& place, const json* node, std::string_view reason) {
  // Nodes are compared by address, not by value, so two descriptions with equal text are told
  // apart. This works only on the very JSON the objects were built from. When the node is not
  // found the function returns, and the caller must report the error itself.
  if (&j == node) place.Fail(reason);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it)
      FailAtNode(it.value(), place.Key(it.key()), node, reason);
  else if (j.is_array())
    for (std::size_t i = 0; i < j.size(); ++i) FailAtNode(j[i], place.Index(i), node, reason);
}

}  // namespace

void ObjectBuilder::BuildScene(const json& objects, const JsonPlace& place, Scene& scene) {
  // FindObject looks at scene_ before root_, so a scene build sets the first and clears the
  // second.
  scene_ = &scene;
  root_ = nullptr;
  ExpectArray(objects, place);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const JsonPlace at = place.Index(i);
    const json& o = objects[i];
    if (!o.is_object() || !o.contains("template")) {
      scene.AddRoot(Shape(o, at, nullptr));
      continue;
    }
    // Only this call allows "unpack"; the copies Shape meets deeper down, or as a template's own
    // root, are refused it.
    std::unique_ptr<Entity> copy = ShapeInstance(o, at, true);
    if (!Unpacks(o, at)) {
      scene.AddRoot(std::move(copy));
      continue;
    }
    // An unpacked copy's children stand as roots in its place, so an object
    // that needs to be a root (the player, whose colliders' root tag enemies
    // look for) can live in a template with the objects it refers to.
    for (auto& child : copy->ReleaseChildren()) {
      // These children lose the parent whose entry would have led to the description, so each gets
      // its own. They include any children the description itself adds to the copy.
      if (check_rules_) described_.emplace(child.get(), &o);
      scene.AddRoot(std::move(child));
    }
  }
  // The second walk takes components from slot 0: if object 0 describes two and object 1 one, they
  // are slots 0, 1 and 2. Nothing empties components_, so a builder serves one build.
  cursor_ = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) Fill(objects[i], place.Index(i));
  // Once every field is set: an override may fill what a template leaves null.
  if (check_rules_)
    for (const auto& root : scene.roots()) CheckRules(*root, objects, place);
}

// Both sides are kept as plain pointers, so the JSON must stay in place until the rules have been
// checked.
void ObjectBuilder::Describe(const Entity& e, const json& o) {
  if (check_rules_) described_.emplace(&e, &o);
}

// Goes depth first, an object's components before its children, and stops at the first broken
// rule. The description used is that of the nearest object, going up from e, that has one: a
// component deep inside a template copy is reported at the copy's description. Without any, the
// error names the whole list.
void ObjectBuilder::CheckRules(const Entity& e, const json& objects, const JsonPlace& place) const {
  for (const auto& c : e.components()) {
    const std::string why = BrokenRule(*c);
    if (why.empty()) continue;
    for (const Entity* at = &e; at; at = at->parent())
      if (auto it = described_.find(at); it != described_.end())
        FailAtNode(objects, place, it->second, why);
    place.Fail(why);
  }
  for (std::size_t i = 0; i < e.childCount(); ++i) CheckRules(*e.child(i), objects, place);
}

std::unique_ptr<Entity> ObjectBuilder::BuildTemplate(const json& object, const JsonPlace& place,
                                                     const std::string& default_name) {
  // Must be null, or FindObject would search a scene instead of this tree. root_ can only be set
  // once Shape has returned, and it merely borrows the tree, which the caller owns.
  scene_ = nullptr;
  std::unique_ptr<Entity> root = Shape(object, place, &default_name);
  root_ = root.get();
  cursor_ = 0;
  Fill(object, place);
  return root;
}

Entity* ObjectBuilder::FindObject(std::string_view path) const {
  // An empty path finds nothing in either case. In a template build, paths are relative to the
  // template's root, so they cannot reach outside it.
  if (scene_) return path.empty() ? nullptr : scene_->FindPath(path);
  return root_ ? FindRelative(*root_, path) : nullptr;
}

Asset* ObjectBuilder::FindAsset(std::string_view kind, std::string_view name) const {
  // A local template hides an outer one of the same name. Assets of other kinds go straight to the
  // outer lookup.
  if (kind == Template::kKind && local_.Has(name)) return local_.Find(name);
  return outer_(kind, name);
}

// ---------------------------------------------------------------- first walk: objects

std::unique_ptr<Entity> ObjectBuilder::Shape(const json& o, const JsonPlace& place,
                                             const std::string* default_name) {
  // Tested first because a copy allows other keys than a plain object. default_name is not passed
  // on: a copy without a "name" keeps the one its clone came with.
  if (o.is_object() && o.contains("template")) return ShapeInstance(o, place);
  ExpectObject(o, place, {"name", "tag", "layer", "active", "transform", "components", "children"});
  // Depth and budget are checked before the entity is made, so a refused object is never
  // allocated.
  CheckDepth(1, place);
  budget_.Take(1, place);
  std::string name;
  if (auto it = o.find("name"); it != o.end())
    name = ExpectName(*it, place.Key("name"));
  else if (default_name)
    name = *default_name;
  else
    place.Fail("missing \"name\"");
  auto e = std::make_unique<Entity>(std::move(name));
  Describe(*e, o);
  ShapeProperties(o, place, *e);
  // Components before children, as in Fill.
  ShapeComponents(o, place, *e);
  ShapeChildren(o, place, *e);
  return e;
}

std::unique_ptr<Entity> ObjectBuilder::ShapeInstance(const json& o, const JsonPlace& place,
                                                     bool may_unpack) {
  // Refused for being present at all, even as "unpack": false.
  if (!may_unpack && o.contains("unpack"))
    place.Key("unpack").Fail("only a copy at a scene's top level can be unpacked");
  // Refused above where it may not stand, so every copy may name it.
  const bool unpack = may_unpack && Unpacks(o, place);
  // An unpacked copy loses its root, so the keys that would describe that root (name, tag, layer,
  // active, transform, components) are not accepted.
  if (unpack)
    ExpectObject(o, place, {"template", "unpack", "overrides", "children"});
  else
    ExpectObject(o, place,
                 {"template", "unpack", "name", "tag", "layer", "active", "transform", "overrides",
                  "components", "children"});
  const JsonPlace at = place.Key("template");
  const std::string& name = ExpectText(o["template"], at);
  const Template* tmpl = nullptr;
  if (local_.Has(name)) {
    // A null result here means the template is reached again from within itself; without this
    // stop, the copying would have no end.
    tmpl = local_.Require(name, outer_);
    if (!tmpl) at.Fail("template \"" + name + "\" contains itself");
  } else {
    tmpl = static_cast<const Template*>(outer_(Template::kKind, name));
    if (!tmpl) at.Fail("unknown template \"" + name + "\"");
  }
  // Counted before the copy is made, so that no memory goes to a copy too large.
  const TreeSize size = MeasureTree(tmpl->root());
  // Both limits count the whole template, not one object, and errors point at the "template" key
  // because that is what asks for the objects.
  CheckDepth(size.depth, at);
  budget_.Take(size.objects, at);
  if (unpack) CheckUnpackable(tmpl->root(), name, at);
  std::unique_ptr<Entity> e = CloneTree(tmpl->root());
  Describe(*e, o);
  if (auto it = o.find("name"); it != o.end()) e->SetName(ExpectName(*it, place.Key("name")));
  ShapeProperties(o, place, *e);
  // Overrides come before the copy's own components and children, the order Fill follows. Their
  // paths therefore see the template's objects and whatever earlier entries added, but not the
  // "children" listed beside them.
  if (auto it = o.find("overrides"); it != o.end())
    ShapeOverrides(*it, place.Key("overrides"), *e, name);
  ShapeComponents(o, place, *e);
  ShapeChildren(o, place, *e);
  return e;
}

void ObjectBuilder::CheckUnpackable(const Entity& root, const std::string& name,
                                    const JsonPlace& at) {
  // The root is dropped, so nothing of it may matter to its children.
  auto refuse = [&](const std::string& why) {
    at.Fail("template \"" + name + "\" cannot be unpacked: its root " + why);
  };
  if (!root.components().empty()) refuse("has components");
  if (!root.activeSelf()) refuse("is inactive");
  const Transform& t = root.transform();
  // The comparison is exact: a root at (0, 0.001, 0) is refused. The quaternion is written w
  // first, so (1, 0, 0, 0) is no rotation.
  if (t.localPosition() != glm::vec3(0) || t.localRotation() != glm::quat(1, 0, 0, 0) ||
      t.localScale() != glm::vec3(1))
    refuse("is moved, turned or scaled");
}

void ObjectBuilder::ShapeOverrides(const json& list, const JsonPlace& place, Entity& instance,
                                   const std::string& template_name) {
  ExpectArray(list, place);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonPlace at = place.Index(i);
    const json& entry = list[i];
    ExpectObject(entry, at, {"path", "type", "add", "enabled", "fields", "children"});
    const JsonPlace path_at = at.Key("path");
    const std::string& path = ExpectText(Require(entry, "path", at), path_at);
    Entity* target = FindRelative(instance, path);
    if (!target)
      path_at.Fail("template \"" + template_name + "\" has no object at \"" + path + "\"");
    // Component first, then children, as Fill does; both walks skip the component by the same
    // test.
    if (ChangesComponent(entry)) ShapeOverride(entry, at, *target, path, template_name);
    // Objects added inside the copy, after the object's own children.
    ShapeChildren(entry, at, *target);
  }
}

void ObjectBuilder::ShapeOverride(const json& entry, const JsonPlace& at, Entity& target,
                                  const std::string& path, const std::string& template_name) {
  const JsonPlace type_at = at.Key("type");
  const json& type = Require(entry, "type", at);
  bool add = false;
  if (auto it = entry.find("add"); it != entry.end()) add = ExpectBool(*it, at.Key("add"));
  Component* c = nullptr;
  if (add) {
    c = &AddComponent(target, type, type_at);
  } else {
    const std::string& type_name = ExpectText(type, type_at);
    const ClassInfo* cls = ClassRegistry::Get().Find(type_name);
    if (!cls) type_at.Fail("unknown component type \"" + type_name + "\"");
    // Two entries may name the same component. It is then listed twice, and the fields of the
    // later entry are set last and win.
    c = target.GetComponent(*cls);
    if (!c)
      type_at.Fail("object \"" + path + "\" of template \"" + template_name + "\" has no " +
                   type_name + " (\"add\": true adds one)");
  }
  if (auto it = entry.find("enabled"); it != entry.end()) SetEnabled(*c, *it, at.Key("enabled"));
  // Pushed even when the entry has no "fields", since FillFields takes one slot per entry
  // regardless.
  components_.push_back(c);
}

void ObjectBuilder::ShapeProperties(const json& o, const JsonPlace& place, Entity& e) {
  if (auto it = o.find("tag"); it != o.end()) e.SetTag(ExpectText(*it, place.Key("tag")));
  if (auto it = o.find("layer"); it != o.end()) {
    const JsonPlace at = place.Key("layer");
    std::int64_t layer = ExpectInt(*it, at);
    // Checked while still 64 bits wide: 4294967296 cut down to an int could pass as layer 0.
    if (layer < 0 || layer >= kLayerCount) at.Fail("a layer is 0 to 31");
    e.SetLayer(static_cast<int>(layer));
  }
  if (auto it = o.find("active"); it != o.end()) e.SetActive(ExpectBool(*it, place.Key("active")));
  auto it = o.find("transform");
  if (it == o.end()) return;
  const JsonPlace at = place.Key("transform");
  ExpectObject(*it, at, {"position", "rotation", "scale"});
  // A transform can be read in this first walk because its three vectors refer to no other object.
  // A part left out is not touched, so a copy given only a "position" keeps its template's
  // rotation and scale.
  const FieldValueReader reader(*this);
  const FieldType& vec3 = FieldTraits<glm::vec3>::Type();
  Transform& t = e.transform();
  if (auto p = it->find("position"); p != it->end())
    t.SetLocalPosition(reader.Read(*p, vec3, at.Key("position")).As<glm::vec3>());
  if (auto r = it->find("rotation"); r != it->end())
    t.SetLocalEulerAngles(reader.Read(*r, vec3, at.Key("rotation")).As<glm::vec3>());
  if (auto s = it->find("scale"); s != it->end())
    t.SetLocalScale(reader.Read(*s, vec3, at.Key("scale")).As<glm::vec3>());
}

void ObjectBuilder::ShapeComponents(const json& o, const JsonPlace& place, Entity& e) {
  auto it = o.find("components");
  if (it == o.end()) return;
  const JsonPlace list_at = place.Key("components");
  ExpectArray(*it, list_at);
  for (std::size_t i = 0; i < it->size(); ++i) {
    const JsonPlace at = list_at.Index(i);
    const json& c = (*it)[i];
    ExpectObject(c, at, {"type", "enabled", "fields"});
    Component& added = AddComponent(e, Require(c, "type", at), at.Key("type"));
    if (auto flag = c.find("enabled"); flag != c.end()) SetEnabled(added, *flag, at.Key("enabled"));
    components_.push_back(&added);
  }
}

void ObjectBuilder::ShapeChildren(const json& o, const JsonPlace& place, Entity& e) {
  auto it = o.find("children");
  if (it == o.end()) return;
  const JsonPlace list_at = place.Key("children");
  ExpectArray(*it, list_at);
  // Raised before the children are shaped, so that CheckDepth sees their level, and lowered again
  // for the next sibling of e.
  ++depth_;
  for (std::size_t i = 0; i < it->size(); ++i)
    e.AddChild(Shape((*it)[i], list_at.Index(i), nullptr));
  --depth_;
}

void ObjectBuilder::CheckDepth(std::size_t tree_depth, const JsonPlace& place) const {
  // The tree's root stands at depth_ itself, hence the 1 taken off: at level 254 a tree 3 deep
  // ends at 256 and passes, while at level 255 it would end at 257 and fail.
  if (depth_ - 1 + tree_depth > kMaxObjectDepth)
    place.Fail("objects may nest at most " + std::to_string(kMaxObjectDepth) +
               " deep, template copies included");
}

Component& ObjectBuilder::AddComponent(Entity& e, const json& type, const JsonPlace& place) {
  const std::string& name = ExpectText(type, place);
  const ClassInfo* cls = ClassRegistry::Get().Find(name);
  if (!cls) place.Fail("unknown component type \"" + name + "\"");
  Component* c = e.AddComponent(*cls);
  // The class is known at this point, so a null result is reported as an abstract class rather
  // than an unknown name.
  if (!c) place.Fail(name + " is abstract and cannot be added");
  return *c;
}

void ObjectBuilder::SetEnabled(Component& c, const json& flag, const JsonPlace& place) {
  bool enabled = ExpectBool(flag, place);
  Behaviour* b = c.AsBehaviour();
  if (!b) place.Fail(c.GetClass().name + " is not a behaviour and has no enabled flag");
  b->SetEnabled(enabled);
}

// ---------------------------------------------------------------- second walk: fields

void ObjectBuilder::Fill(const json& o, const JsonPlace& place) {
  // The keys and list types were checked by the first walk, so this one indexes without asking
  // again.
  if (auto it = o.find("overrides"); it != o.end() && o.contains("template")) {
    const JsonPlace list_at = place.Key("overrides");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& entry = (*it)[i];
      if (ChangesComponent(entry)) FillFields(entry, list_at.Index(i));
      FillChildren(entry, list_at.Index(i));
    }
  }
  if (auto it = o.find("components"); it != o.end()) {
    const JsonPlace list_at = place.Key("components");
    for (std::size_t i = 0; i < it->size(); ++i) FillFields((*it)[i], list_at.Index(i));
  }
  FillChildren(o, place);
}

void ObjectBuilder::FillChildren(const json& o, const JsonPlace& place) {
  auto it = o.find("children");
  if (it == o.end()) return;
  const JsonPlace list_at = place.Key("children");
  for (std::size_t i = 0; i < it->size(); ++i) Fill((*it)[i], list_at.Index(i));
}

void ObjectBuilder::FillFields(const json& owner, const JsonPlace& place) {
  // The slot is used up before the early return below; otherwise a component without "fields"
  // would shift every later one onto the wrong description.
  Component& c = *components_[cursor_++];
  auto it = owner.find("fields");
  if (it == owner.end()) return;
  const JsonPlace fields_at = place.Key("fields");
  if (!it->is_object())
    fields_at.Fail(std::string("expected an object of field values, got ") + JsonKindName(*it));
  const FieldValueReader reader(*this);
  // nlohmann::json holds an object's keys sorted, so fields are set in name order, not in the
  // order of the file.
  for (auto f = it->begin(); f != it->end(); ++f) {
    const JsonPlace at = fields_at.Key(f.key());
    const FieldInfo* field = c.GetClass().FindField(f.key());
    if (!field) at.Fail(c.GetClass().name + " has no field \"" + f.key() + "\"");
    Value value = reader.ReadField(f.value(), *field, at);
    // A setter may refuse a value, but its ValueError does not know the place in the file; it is
    // turned into an error that names the field.
    try {
      field->set(c, value);
    } catch (const ValueError& e) {
      at.Fail(e.what());
    }
  }
}

}  // namespace sl
