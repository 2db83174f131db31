/*
 * Keeps the list of materials in use apart from the instances this renderer owns. Setting
 * materials leaves declared ones shared and copies instances owned elsewhere; material and
 * materials replace shared entries in place, so later reads of the shared list see the copies too.
 */
#include "platform/render/renderer.h"

#include "platform/render/material.h"

namespace sl {

SL_DEFINE_COMPONENT(Renderer, Behaviour) {
  b.Property("materials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials);
}

// Defined here, where Material is complete, because destroying the owned instances needs its
// destructor.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Owns(const Material* material) const {
  for (const auto& own : instances_)
    if (own.get() == material) return true;
  return false;
}

Material* Renderer::OwnCopyOf(const Material& material) {
  // Copying an instance keeps its name, so the suffix never piles up.
  const std::string name =
      material.isInstance() ? material.name() : material.name() + " (Instance)";
  instances_.push_back(material.MakeInstance(name));
  return instances_.back().get();
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
  for (Material*& m : materials)
    if (m && m->isInstance() && !Owns(m)) m = OwnCopyOf(*m);
  materials_ = std::move(materials);
}

void Renderer::SetSharedMaterial(Material* material) {
  std::vector<Material*> list = materials_;
  if (list.empty())
    list.push_back(material);
  else
    list[0] = material;
  SetSharedMaterials(std::move(list));
}

Material* Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  if (!Owns(materials_[0])) materials_[0] = OwnCopyOf(*materials_[0]);
  return materials_[0];
}

// A shared material that fills two slots gets two separate copies.
const std::vector<Material*>& Renderer::materials() {
  for (Material*& m : materials_)
    if (m && !Owns(m)) m = OwnCopyOf(*m);
  return materials_;
}

}  // namespace sl
