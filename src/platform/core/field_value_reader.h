#pragma once
// Turns the JSON of one field value into the Value its reflected FieldType
// wants, resolving references to objects, components and assets. Every
// mismatch fails at the value's place in the file (docs/scene-format.md).

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/class_info.h"
#include "platform/core/json_place.h"
#include "platform/core/value.h"

namespace sl {

class Asset;
class Entity;

// What the references of one file resolve against.
class ReferenceScope {
 public:
  virtual ~ReferenceScope() = default;
  // By path from the scene's roots, or from a template's root ("." is the root); null if none.
  virtual Entity* FindObject(std::string_view path) const = 0;
  // Null when there is no such asset.
  virtual Asset* FindAsset(std::string_view kind, std::string_view name) const = 0;
};

class FieldValueReader {
 public:
  explicit FieldValueReader(const ReferenceScope& scope) : scope_(scope) {}

  Value Read(const nlohmann::json& j, const FieldType& type, const JsonPlace& place) const;
  // The value of `field`, read as its type wants and held to its limits.
  Value ReadField(const nlohmann::json& j, const FieldInfo& field, const JsonPlace& place) const;

 private:
  Value ReadVector(const nlohmann::json& j, int size, const JsonPlace& place) const;
  Entity& ReadObjectPath(const nlohmann::json& j, const JsonPlace& place) const;
  Value ReadObject(const nlohmann::json& j, const JsonPlace& place) const;
  Value ReadComponent(const nlohmann::json& j, const FieldType& type, const JsonPlace& place) const;
  Value ReadAsset(const nlohmann::json& j, const FieldType& type, const JsonPlace& place) const;
  Value ReadEvents(const nlohmann::json& j, const JsonPlace& place) const;

  const ReferenceScope& scope_;
};

}  // namespace sl
