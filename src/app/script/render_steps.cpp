// The automation script's steps on what a renderer draws with: expect
// material (a float property of one of its materials), expect texture (a
// texture property) and expect effect (the effect pool's particles of an
// effect, or its plays) (docs/automation.md). Both read the materials the
// renderer draws with as they stand, its own copies included, and never make
// a copy (asking a renderer for its material would).

#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "app/script/step_words.h"
#include "platform/core/engine.h"
#include "platform/render/effect_pool.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace sl::app {
namespace {

struct DrawnWith {
  Material* material = nullptr;
  std::string described;  // material 0 ("RoboBossSkin") on "Boss/Model"
};

DrawnWith MaterialOf(StepContext& context, const ScriptStep& step) {
  auto& renderer =
      static_cast<Renderer&>(context.FindComponent(step.Word(0), Renderer::StaticClass()));
  const auto& list = renderer.sharedMaterials();
  const auto index = static_cast<std::size_t>(step.Int(1));
  const std::string on = " on " + Quoted(step.Word(0));
  if (index >= list.size())
    throw StepFailure("the Renderer" + on + " has " + std::to_string(list.size()) +
                      (list.size() == 1 ? " material" : " materials") + ", none at index " +
                      std::to_string(index));
  if (!list[index])
    throw StepFailure("the Renderer" + on + " has no material at index " + std::to_string(index) +
                      " (the slot is empty)");
  return {list[index],
          "material " + std::to_string(index) + " (" + Quoted(list[index]->name()) + ")" + on};
}

std::string FloatNames(const Material& material) {
  std::string out;
  for (const auto& [name, value] : material.floats()) out += (out.empty() ? "" : ", ") + name;
  return out.empty() ? "none" : out;
}

void ExpectMaterial(StepContext& context, const ScriptStep& step) {
  const DrawnWith drawn = MaterialOf(context, step);
  const std::string& property = step.Word(2);
  if (!drawn.material->HasFloat(property))
    throw StepFailure(drawn.described + " has no float " + Quoted(property) +
                      " (it has: " + FloatNames(*drawn.material) + ")");
  // The material's floats are floats: VALUE is taken as one too, so that a
  // float of 0.2 is <= 0.2.
  const double got = drawn.material->GetFloat(property);
  const std::string& op = step.Word(3);
  if (Compares(op, got, static_cast<float>(step.Real(4)))) return;
  throw StepFailure("expected float " + Quoted(property) + " of " + drawn.described + " to be " +
                    op + " " + ShownNumber(step.Real(4)) + ", got " + ShownNumber(got));
}

void ExpectTexture(StepContext& context, const ScriptStep& step) {
  const std::string& want = step.Word(3);
  const bool want_none = want == "none" && !step.args[3].quoted;
  // A name that names no texture is a mistake in the script, not a mismatch.
  if (!want_none && !context.engine().assets().Find(Texture::kKind, want))
    throw StepFailure("no texture " + Quoted(want) + " in the content");
  const DrawnWith drawn = MaterialOf(context, step);
  const std::string& property = step.Word(2);
  if (!drawn.material->HasTexture(property))
    throw StepFailure(drawn.described + " has no texture " + Quoted(property));
  const Texture* got = drawn.material->GetTexture(property);
  if (want_none ? !got : got && got->name() == want) return;
  throw StepFailure("expected texture " + Quoted(property) + " of " + drawn.described + " to be " +
                    (want_none ? "none" : Quoted(want)) + ", got " +
                    (got ? Quoted(got->name()) : "none"));
}

void ExpectEffect(StepContext& context, const ScriptStep& step) {
  EffectPool& pool = EffectPool::Of(context.engine());
  const std::string& name = step.Word(0);
  if (!pool.Kind(name))
    throw StepFailure("no effect " + Quoted(name) +
                      " in the content (no template of that name with a ParticleEmitter)");
  const bool alive = step.Word(1) == "alive";
  const std::uint64_t got = alive ? pool.Alive(name) : pool.Played(name);
  const std::string& op = step.Word(2);
  const auto want = static_cast<std::uint64_t>(step.Int(3));
  if (Compares(op, static_cast<double>(got), static_cast<double>(want))) return;
  throw StepFailure("expected effect " + Quoted(name) + " " +
                    (alive ? "to have " + op + " " + std::to_string(want) + " particles alive"
                           : "played " + op + " " + std::to_string(want) + " times") +
                    ", got " + std::to_string(got));
}

}  // namespace

void InstallRenderSteps(StepTable& steps) {
  steps.SetHandler("expect material", ExpectMaterial);
  steps.SetHandler("expect texture", ExpectTexture);
  steps.SetHandler("expect effect", ExpectEffect);
}

}  // namespace sl::app
