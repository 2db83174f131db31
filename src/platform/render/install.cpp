/*
 * Registers the rendering asset kinds, component classes and two engine modules with an Installer,
 * after the core ones.
 */
#include "platform/render/install.h"
#include "platform/render/directional_light.h"
#include "platform/render/effect_pool.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_settings.h"

#include "platform/core/install.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/material.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/surface_looks.h"
#include "platform/render/texture.h"

namespace sl::render {

void Install(Installer& in) {
  // A false answer returns before anything is registered, the core install included.
  if (!in.Begin("sl_render")) return;
  core::Install(in);
  in.AssetKind<Sprite>(&PixelImage::Declare<Sprite>);
  in.AssetKind<Texture>(&Texture::Declare);
  in.AssetKind<Material>(&Material::Declare);
  in.AssetKind<Mesh>(&Mesh::Declare);
  in.Class<Camera>();
  in.Class<Renderer>();
  in.Class<MeshFilter>();
  in.Class<SkinnedMeshRenderer>();
  in.Class<DirectionalLight>();
  in.Class<RenderSettings>();
  // Runs nothing of its own: a description the renderer reads as it draws.
  in.Module<GraphicsQuality>(FrameStage::kAudio);
  in.Class<ParticleEmitter>();
  in.Class<SurfaceLooks>();
  // The stage calls RunStage, which pays out rates and ages particles; without it a burst would be
  // born and then neither move nor die.
  in.Module<EffectPool>(FrameStage::kAnimation);
}

}  // namespace sl::render
