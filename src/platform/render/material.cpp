/*
 * Stores a material's numbers, colours and textures in maps keyed by property name, and builds a
 * material from its JSON declaration. Getters return a default for an absent property, so the Has
 * methods are needed to tell absent from stored. A texture given by name stays a pending name
 * until GetTexture looks it up, so a declaration can be read before that texture exists.
 */
#include "platform/render/material.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/render/asset_declaration.h"
#include "platform/render/texture.h"

namespace sl {

// The maps are copied, so later sets on one material do not show in the other. Texture names still
// pending are copied too, and the copy resolves them for itself.
std::unique_ptr<Material> Material::MakeInstance(std::string name) const {
  auto copy = std::make_unique<Material>(std::move(name));
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  copy->textures_ = textures_;
  copy->instance_ = true;
  return copy;
}

bool Material::HasFloat(std::string_view property) const {
  return floats_.find(property) != floats_.end();
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  // Searching first means a std::string key is built only for a new property.
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), value);
  else
    it->second = value;
}

bool Material::HasColor(std::string_view property) const {
  return colors_.find(property) != colors_.end();
}

glm::vec4 Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  // An absent colour reads as opaque white, which leaves whatever it is multiplied with unchanged.
  return it == colors_.end() ? glm::vec4(1) : it->second;
}

void Material::SetColor(std::string_view property, glm::vec4 value) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), value);
  else
    it->second = value;
}

bool Material::HasTexture(std::string_view property) const {
  // Also true for a slot that holds null or a name not yet resolved.
  return textures_.find(property) != textures_.end();
}

Texture* Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  if (it == textures_.end()) return nullptr;
  TextureSlot& slot = it->second;
  // Resolved on the first read, after which the pointer is reused. With no current engine the
  // lookup counts as failed and throws.
  if (!slot.pending.empty()) {
    Texture* found =
        Engine::HasCurrent() ? Engine::Get().assets().Find<Texture>(slot.pending) : nullptr;
    if (!found)
      throw std::runtime_error("material \"" + name() + "\": " + it->first + " names texture \"" +
                               slot.pending + "\", which the assets do not have");
    slot.texture = found;
    // Cleared only after success, so a call after a failed lookup tries again.
    slot.pending.clear();
  }
  return slot.texture;
}

void Material::SetTexture(std::string_view property, Texture* texture) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  // Replacing the whole slot also drops a pending name, which would otherwise override this
  // texture at the next read.
  it->second = TextureSlot{texture, {}};
}

void Material::SetTextureByName(std::string_view property, std::string texture_name) {
  // Creates or resets the slot, so the find below cannot miss.
  SetTexture(property, nullptr);
  textures_.find(property)->second.pending = std::move(texture_name);
}

namespace {

std::unique_ptr<Asset> DeclareMaterial(const std::string& name, const nlohmann::json& props) {
  // Refuses unknown keys and also makes sure props is an object before the sections are looked up.
  // Each section may be left out. If a later check throws, the unique_ptr discards the half-built
  // material.
  render_declaration::ExpectKeys(props, Material::kKind, {"floats", "colors", "textures"});
  auto material = std::make_unique<Material>(name);
  if (auto it = props.find("floats"); it != props.end()) {
    if (!it->is_object())
      throw std::runtime_error("\"floats\" maps property names to numbers, got " + it->dump());
    for (auto f = it->begin(); f != it->end(); ++f) {
      if (!f->is_number())
        throw std::runtime_error("float property \"" + f.key() + "\" needs a number, got " +
                                 f->dump());
      material->SetFloat(f.key(), f->get<float>());
    }
  }
  if (auto it = props.find("colors"); it != props.end()) {
    if (!it->is_object())
      throw std::runtime_error("\"colors\" maps property names to [r, g, b, a], got " + it->dump());
    for (auto c = it->begin(); c != it->end(); ++c)
      material->SetColor(c.key(),
                         render_declaration::ReadColor(*c, "colour property \"" + c.key() + "\""));
  }
  if (auto it = props.find("textures"); it != props.end()) {
    if (!it->is_object())
      throw std::runtime_error("\"textures\" maps property names to texture names or null, got " +
                               it->dump());
    for (auto t = it->begin(); t != it->end(); ++t) {
      // Null keeps the property present with no texture. An empty name is refused, since
      // GetTexture takes an empty pending name to mean there is nothing to resolve.
      if (t->is_null())
        material->SetTexture(t.key(), nullptr);
      else if (t->is_string() && !t->get<std::string>().empty())
        material->SetTextureByName(t.key(), t->get<std::string>());
      else
        throw std::runtime_error("texture property \"" + t.key() +
                                 "\" needs a texture name or null, got " + t->dump());
    }
  }
  return material;
}

}  // namespace

std::unique_ptr<Asset> Material::Declare(const std::string& name, const nlohmann::json& props) {
  return DeclareMaterial(name, props);
}

}  // namespace sl
