#pragma once
// Draws its object with a list of materials (a mesh or skinned mesh renderer).
// Headless it is data: the materials and the enabled flag, which shows or
// hides the drawing.
//
// The materials as set are shared (sharedMaterials). Asking for the
// renderer's own materials (material, materials) swaps each shared one for an
// instance this renderer owns, made once and kept, so changing a float on it
// changes this renderer only. An instance never has two renderers: giving a
// renderer another renderer's instance (copying a template or an object does
// so) gives it its own copy, properties included.

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class Material;

class Renderer : public Behaviour {
  SL_COMPONENT(Renderer, Behaviour)
  Renderer();
  ~Renderer() override;

  const std::vector<Material*>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<Material*> materials);
  // The first material; null when there is none.
  Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  // Replaces the first material (adds it to an empty list).
  void SetSharedMaterial(Material* material);

  // The first material as this renderer's own instance; null when there is none.
  Material* material();
  // Every material as this renderer's own instance (empty slots stay null).
  const std::vector<Material*>& materials();
  void SetMaterials(std::vector<Material*> materials) { SetSharedMaterials(std::move(materials)); }

  bool Owns(const Material* material) const;

 private:
  Material* OwnCopyOf(const Material& material);

  std::vector<Material*> materials_;
  // Every instance made for this renderer, kept while it lives even when
  // swapped out, so pointers game code took stay valid.
  std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace sl
