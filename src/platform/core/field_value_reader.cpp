/*
 * Turns the parsed JSON of one field into a Value by switching on the kind in its FieldType. Lists
 * recurse through Read for their elements, while object, component and asset references are looked
 * up in the ReferenceScope and become links. ReadField runs the same path and then holds the
 * result to the field's limits. Each step carries a JsonPlace, and since its Fail throws and never
 * returns, the code after a check can rely on what was checked.
 */
#include "platform/core/field_value_reader.h"

#include <cmath>
#include <limits>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/event_binding.h"

namespace sl {

using nlohmann::json;

namespace {

// A reference is one small object with its key, or null for none.
void ExpectReference(const json& j, std::string_view key, std::string_view form,
                     const JsonPlace& place) {
  // Runs ahead of ExpectObject so that a wrong kind or a missing key is answered with the whole
  // expected form. The callers also index the key on a const json afterwards, which is only valid
  // when it is present.
  if (j.is_object() && j.contains(key)) return;
  place.Fail("expected " + std::string(form) + " or null, got " + JsonKindName(j));
}

}  // namespace

Value FieldValueReader::Read(const json& j, const FieldType& type, const JsonPlace& place) const {
  switch (type.kind) {
    case FieldKind::Bool:
      return ExpectBool(j, place);
    case FieldKind::Int:
      return ExpectInt(j, place);
    case FieldKind::Real:
      // Integers pass too, so 3 is read as 3.0.
      if (!j.is_number()) place.Fail(std::string("expected a real, got ") + JsonKindName(j));
      return j.get<double>();
    case FieldKind::Text:
      return ExpectText(j, place);
    case FieldKind::Vec2:
      return ReadVector(j, 2, place);
    case FieldKind::Vec3:
      return ReadVector(j, 3, place);
    case FieldKind::Vec4:
      return ReadVector(j, 4, place);
    case FieldKind::List: {
      ExpectArray(j, place);
      ValueList out;
      out.reserve(j.size());
      for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(Read(j[i], *type.element, place.Index(i)));
      return out;
    }
    case FieldKind::Entity:
      // Null gives an empty Value, the "none" of the three reference kinds; the readers below
      // therefore expect an object.
      return j.is_null() ? Value{} : ReadObject(j, place);
    case FieldKind::Component:
      return j.is_null() ? Value{} : ReadComponent(j, type, place);
    case FieldKind::Asset:
      return j.is_null() ? Value{} : ReadAsset(j, type, place);
    case FieldKind::Events:
      return ReadEvents(j, place);
  }
  // Reached only by kinds without a case above; no return is needed because Fail throws.
  place.Fail("a field of this kind cannot be set from a file");
}

Value FieldValueReader::ReadField(const json& j, const FieldInfo& field,
                                  const JsonPlace& place) const {
  Value value = Read(j, *field.type, place);
  // The breach is reported at the narrowest place known: the field, an item of a list, or a number
  // inside that item. With item 2 and number 1 the place ends in [2][1]. The item's place is a
  // named local because the place made from it refers back to it.
  if (auto breach = field.limits.Check(value)) {
    if (!breach->item) place.Fail(breach->reason);
    const JsonPlace item = place.Index(*breach->item);
    if (breach->number) item.Index(*breach->number).Fail(breach->reason);
    item.Fail(breach->reason);
  }
  return value;
}

Value FieldValueReader::ReadVector(const json& j, int size, const JsonPlace& place) const {
  const std::string want = "expected a list of " + std::to_string(size) + " numbers";
  if (!j.is_array()) place.Fail(want + ", got " + JsonKindName(j));
  if (j.size() != static_cast<std::size_t>(size))
    place.Fail(want + ", got " + std::to_string(j.size()) + " items");
  // Sized for the largest vector; a smaller one leaves the rest unused.
  float v[4] = {0, 0, 0, 0};
  for (int i = 0; i < size; ++i) {
    if (!j[i].is_number())
      place.Index(i).Fail(std::string("expected a number, got ") + JsonKindName(j[i]));
    const double real = j[i].get<double>();
    // Checked before narrowing, since converting a double beyond float's range is undefined. 1e39
    // fails here, as the largest float is about 3.4e38.
    if (std::fabs(real) > std::numeric_limits<float>::max())
      place.Index(i).Fail("real " + Value(real).ToText() + " is out of range");
    v[i] = static_cast<float>(real);
  }
  if (size == 2) return glm::vec2(v[0], v[1]);
  if (size == 3) return glm::vec3(v[0], v[1], v[2]);
  return glm::vec4(v[0], v[1], v[2], v[3]);
}

Entity& FieldValueReader::ReadObjectPath(const json& j, const JsonPlace& place) const {
  const std::string& path = ExpectText(j, place);
  // A failed lookup ends here, so callers get a reference and need no null check.
  Entity* e = scope_.FindObject(path);
  if (!e) place.Fail("no object at path \"" + path + "\"");
  return *e;
}

Value FieldValueReader::ReadObject(const json& j, const JsonPlace& place) const {
  ExpectReference(j, "object", "an object reference {\"object\": PATH}", place);
  ExpectObject(j, place, {"object"});
  return EntityLink{&ReadObjectPath(j["object"], place.Key("object"))};
}

Value FieldValueReader::ReadComponent(const json& j, const FieldType& type,
                                      const JsonPlace& place) const {
  ExpectReference(j, "component", "a component reference {\"component\": PATH, \"type\": TYPE}",
                  place);
  ExpectObject(j, place, {"component", "type"});
  // A field type that names no class accepts any component.
  const ClassInfo& declared =
      type.component_class ? *type.component_class() : Component::StaticClass();
  const ClassInfo* cls = &declared;
  // The optional "type" narrows the lookup to the declared class or one derived from it; without
  // it the declared class itself is looked up.
  if (auto it = j.find("type"); it != j.end()) {
    const JsonPlace at = place.Key("type");
    const std::string& name = ExpectText(*it, at);
    cls = ClassRegistry::Get().Find(name);
    if (!cls) at.Fail("unknown component type \"" + name + "\"");
    if (!cls->IsA(declared)) at.Fail(name + " is not a " + declared.name);
  }
  const JsonPlace at = place.Key("component");
  Entity& target = ReadObjectPath(j["component"], at);
  Component* c = target.GetComponent(*cls);
  if (!c) at.Fail("object \"" + j["component"].get<std::string>() + "\" has no " + cls->name);
  return ComponentLink{c};
}

Value FieldValueReader::ReadAsset(const json& j, const FieldType& type,
                                  const JsonPlace& place) const {
  ExpectReference(j, "asset", "an asset reference {\"asset\": NAME}", place);
  ExpectObject(j, place, {"asset"});
  const JsonPlace at = place.Key("asset");
  const std::string& name = ExpectText(j["asset"], at);
  // The kind comes from the field's type, so the file gives only a name.
  Asset* a = scope_.FindAsset(type.asset_kind, name);
  if (!a) at.Fail("no " + std::string(type.asset_kind) + " named \"" + name + "\"");
  return AssetLink{a};
}

Value FieldValueReader::ReadEvents(const json& j, const JsonPlace& place) const {
  ExpectArray(j, place);
  EventList list;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const JsonPlace at = place.Index(i);
    const json& b = j[i];
    ExpectObject(b, at, {"target", "component", "operation", "arg"});
    const JsonPlace target_at = at.Key("target");
    Entity& target = ReadObjectPath(Require(b, "target", at), target_at);
    const JsonPlace type_at = at.Key("component");
    const std::string& type_name = ExpectText(Require(b, "component", at), type_at);
    const ClassInfo* type = ClassRegistry::Get().Find(type_name);
    if (!type) type_at.Fail("unknown component type \"" + type_name + "\"");
    // Refused while reading, because Invoke silently skips a binding whose component it cannot
    // find.
    if (!target.GetComponent(*type))
      type_at.Fail("object \"" + b["target"].get<std::string>() + "\" has no " + type_name);
    const JsonPlace op_at = at.Key("operation");
    const std::string& op = ExpectText(Require(b, "operation", at), op_at);
    if (!type->FindOperation(op))
      op_at.Fail(type_name + " has no registered operation \"" + op + "\"");
    Value arg;
    const JsonPlace arg_at = at.Key("arg");
    // Without "arg" the value stays none, and the operation gets the event's own value if it takes
    // one. An explicit null is refused. Plain values keep their JSON kind, 3 an integer and 3.0 a
    // real, while an object needs an operation with exactly one parameter, whose type decides how
    // it is read.
    if (auto it = b.find("arg"); it != b.end()) {
      if (it->is_boolean())
        arg = it->get<bool>();
      else if (it->is_number_integer())
        arg = ExpectInt(*it, arg_at);
      else if (it->is_number_float())
        arg = it->get<double>();
      else if (it->is_string())
        arg = it->get<std::string>();
      else if (it->is_object() && type->FindOperation(op)->params.size() == 1)
        // A reference ({"object": ...}, {"component": ..., "type": ...}, {"asset": ...}),
        // read as the operation's parameter, so a toggle can hand itself over.
        arg = Read(*it, *type->FindOperation(op)->params[0], arg_at);
      else
        arg_at.Fail(std::string("expected an integer, real, boolean, text or reference, got ") +
                    JsonKindName(*it));
    }
    // ValueError knows no place in the file, so it is rethrown at "arg" when one was given and at
    // "operation" otherwise. Add gets a copy of arg because the handler still looks at it.
    try {
      list.Add(target, *type, op, arg);
    } catch (const ValueError& e) {
      (arg.IsNone() ? op_at : arg_at).Fail(e.what());
    }
  }
  return FieldTraits<EventList>::To(list);
}

}  // namespace sl
