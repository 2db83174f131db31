#include "app/model_check.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/animation/model_pose.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template_asset.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/model_file.h"
#include "platform/render/png_header.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tactical/agent_gun.h"

namespace sl::app {

namespace {

// A clip's duration and its state's length agree within this (seconds).
constexpr double kLengthSlack = 0.001;
constexpr std::string_view kMuzzle = "Muzzle";

std::string Seconds(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

class Check {
 public:
  explicit Check(Engine& engine) : engine_(engine) {}

  std::vector<std::string> Run() {
    for (Asset* a : engine_.assets().All(Template::kKind)) {
      place_ = "template " + a->name();
      Walk(static_cast<Template*>(a)->root());
    }
    const std::vector<std::string>& build = engine_.buildList();
    for (std::size_t i = 0; i < build.size(); ++i) {
      Scene scene(build[i], static_cast<int>(i));
      engine_.BuildScene(build[i], scene);
      place_ = "scene " + build[i];
      for (const auto& root : scene.roots()) Walk(*root);
    }
    return std::move(lines_);
  }

 private:
  // A model once read, or why it cannot be.
  struct Read {
    std::shared_ptr<const ModelData> data;
    std::string fault;
  };

  void Say(const Entity& object, const Mesh& mesh, const std::string& what) {
    // Once a mistake: a template's is not said again for its copies.
    if (!said_.insert(mesh.model() + "\n" + what).second) return;
    lines_.push_back(place_ + ": object \"" + object.Path() + "\": model " + mesh.model() + ": " +
                     what);
  }

  // The model of `mesh`, read once; its own faults said where first met.
  const ModelData* Model(const Entity& object, const Mesh& mesh) {
    auto [it, added] = read_.try_emplace(mesh.modelPath());
    Read& r = it->second;
    if (added) {
      try {
        r.data = mesh.LoadModel();
      } catch (const ModelFileError& e) {
        std::string why = e.what();
        const std::string prefix = mesh.modelPath().string() + ": ";
        if (why.starts_with(prefix)) why.erase(0, prefix.size());
        r.fault = why;
      }
      if (r.data) r.fault = PictureFaults(*r.data);
    }
    if (!r.fault.empty()) Say(object, mesh, r.fault);
    return r.data.get();
  }

  // The first material whose picture cannot be a texture.
  static std::string PictureFaults(const ModelData& model) {
    for (const ModelMaterial& m : model.materials) {
      if (m.texture.empty()) continue;
      try {
        ReadTexturePngSize(m.texture);
      } catch (const std::runtime_error& e) {
        return "material \"" + m.name + "\": its picture " + m.textureUri + ": " + e.what();
      }
    }
    return {};
  }

  void Walk(const Entity& e) {
    for (const auto& owned : e.components()) {
      const Component* c = owned.get();
      if (const auto* f = dynamic_cast<const MeshFilter*>(c); f && f->mesh && f->mesh->isModel())
        Model(e, *f->mesh);
      if (const auto* s = dynamic_cast<const SkinnedMeshRenderer*>(c);
          s && s->mesh && s->mesh->isModel())
        CheckClips(e, *s);
      if (const auto* g = dynamic_cast<const AgentGun*>(c))
        CheckMuzzle(e, *c, g->muzzle.get(), false);
      if (const auto* w = dynamic_cast<const Weapon*>(c))
        CheckMuzzle(e, *c, w->muzzle.get(), AimsFromView(e));
    }
    for (std::size_t i = 0; i < e.childCount(); ++i) Walk(*e.child(i));
  }

  void CheckClips(const Entity& e, const SkinnedMeshRenderer& r) {
    const ModelData* model = Model(e, *r.mesh);
    const Animator* animator = DrivingAnimator(e);
    if (!model || !animator || !animator->controller) return;
    const AnimatorController& controller = *animator->controller;
    for (const AnimatorState& state : controller.states()) {
      if (state.clip.empty()) continue;
      const std::string of =
          "state \"" + state.name + "\" of controller \"" + controller.name() + "\"";
      const ModelClip* clip = model->FindClip(state.clip);
      if (!clip) {
        Say(e, *r.mesh, "no clip \"" + state.clip + "\", which " + of + " plays");
      } else if (std::abs(clip->duration - state.length) > kLengthSlack) {
        Say(e, *r.mesh,
            "clip \"" + state.clip + "\" lasts " + Seconds(clip->duration) + " s; " + of +
                " says " + Seconds(state.length) + " s");
      }
    }
  }

  // The first skinned model at or below `e`.
  static const SkinnedMeshRenderer* ModelUnder(const Entity& e) {
    if (auto* r = e.GetComponent<SkinnedMeshRenderer>(); r && r->mesh && r->mesh->isModel())
      return r;
    for (std::size_t i = 0; i < e.childCount(); ++i)
      if (const SkinnedMeshRenderer* r = ModelUnder(*e.child(i))) return r;
    return nullptr;
  }

  // A player's weapon without a muzzle shoots from the first-person view
  // (Weapon::CurrentAim), along the crosshair, as it should: its model in
  // hand sways and kicks, and a shot from its tip would miss what the
  // crosshair is on.
  // Looked for as the weapon looks for it, awake or not (a template's objects are not).
  static bool AimsFromView(const Entity& weapon) {
    for (const Entity* e = &weapon; e; e = e->parent())
      if (e->GetComponent<FirstPersonCamera>() ||
          (e->GetComponent<PlayerEvents>() && e->GetComponentInChildren<FirstPersonCamera>(true)))
        return true;
    return false;
  }

  void CheckMuzzle(const Entity& e, const Component& gun, const Entity* muzzle,
                   bool aims_from_view) {
    const SkinnedMeshRenderer* r = ModelUnder(e);
    if (!r) return;
    const std::string& kind = gun.GetClass().name;
    if (!muzzle && !aims_from_view)
      Say(e, *r->mesh, "the " + kind + "'s muzzle is not set, so its shots leave from its object");
    const ModelData* model = Model(r->entity(), *r->mesh);
    if (model && model->FindNode(kMuzzle) < 0)
      Say(e, *r->mesh,
          "no node \"" + std::string(kMuzzle) + "\" for the " + kind + "'s fire point");
  }

  Engine& engine_;
  std::string place_;
  std::map<std::filesystem::path, Read> read_;
  std::set<std::string> said_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> CheckModels(Engine& engine) {
  return Check(engine).Run();
}

}  // namespace sl::app
