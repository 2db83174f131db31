// Cameras, materials and renderers as data: declarations in the asset
// manifest, per-renderer material instances that never leak into other
// renderers, and copies of objects that keep their own instances.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace sl::render_test {

using nlohmann::json;

// Turns JSON into assets and checks what cameras, materials and renderers do with them. Declare
// finds the factory registered for a kind and runs it; Refusal keeps only the error text, while
// RenderTest::Add hands the new asset to the test's engine and returns it typed. The renderer
// tests share declared materials between objects, then ask a renderer for its own, which swaps a
// private instance into its slot. Which pointers they expect therefore depends on whether
// material() was called before.
std::unique_ptr<Asset> Declare(std::string_view kind, const std::string& name, const json& props) {
  const AssetFactory* factory = AssetKinds::Get().Find(kind);
  // A logic_error is not a runtime_error, so Refusal lets it through: a misspelt kind fails the
  // test instead of passing for a refusal.
  if (!factory) throw std::logic_error("no asset kind " + std::string(kind));
  return (*factory)(name, props);
}

// The error line a declaration is refused with.
std::string Refusal(std::string_view kind, const json& props) {
  // Nothing is added to an engine here, so each case stands alone. A declaration that passes
  // returns a text that no expected reason equals.
  try {
    Declare(kind, "x", props);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(accepted)";
}

// GoogleTest builds a new fixture for each test, so asset names such as "Body" can recur without
// clashing.
class RenderTest : public ::testing::Test {
 protected:
  // The cast is unchecked: A must be the class that the kind's factory makes. The engine takes
  // over ownership, and the caller gets a plain pointer.
  template <class A>
  A* Add(std::string_view kind, const std::string& name, const json& props) {
    return static_cast<A*>(engine.assets().Add(Declare(kind, name, props)));
  }
  Engine engine;
};

TEST_F(RenderTest, TexturesSpritesAndMaterialsAreDeclaredByName) {
  auto* skin = Add<Texture>("Texture", "BossSkin", json::parse(R"({"size": [256, 128]})"));
  auto* icon = Add<Sprite>("Sprite", "Icon", json::parse(R"({"size": [64, 32]})"));
  auto* mat = Add<Material>(
      "Material", "Boss",
      json::parse(
          R"({"floats": {"_Progress": 1, "_Glow": 0.25}, "textures": {"_MainTex": "BossSkin", "_Mask": null}})"));
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->size(), glm::ivec2(256, 128));
  EXPECT_EQ(icon->width(), 64);
  EXPECT_EQ(icon->height(), 32);
  EXPECT_EQ(engine.assets().Find<Material>("Boss"), mat);
  EXPECT_FALSE(mat->isInstance());
  EXPECT_FLOAT_EQ(mat->GetFloat("_Progress"), 1);
  EXPECT_FLOAT_EQ(mat->GetFloat("_Glow"), 0.25f);
  EXPECT_FALSE(mat->HasFloat("_Other"));
  EXPECT_FLOAT_EQ(mat->GetFloat("_Other"), 0) << "an absent float reads 0";
  EXPECT_EQ(mat->mainTexture(), skin);
  // A null texture is still a declared property: it is present but reads as nullptr.
  EXPECT_TRUE(mat->HasTexture("_Mask"));
  EXPECT_EQ(mat->GetTexture("_Mask"), nullptr);
}

TEST(RenderDeclarationTest, BadDeclarationsAreRefusedWithTheReason) {
  struct Case {
    const char* kind;
    const char* props;
    const char* reason;
  };
  // Reasons are compared whole, down to the quoted value. For a Mesh, giving both "shape" and
  // "model" is refused with the same words as giving neither.
  const Case cases[] = {
      {"Texture", R"({})", "a Texture needs \"size\": [width, height], whole pixels of at least 1"},
      {"Texture", R"({"size": [0, 4]})",
       "a Texture needs \"size\": [width, height], whole pixels of at least 1, got [0,4]"},
      {"Sprite", R"({"size": [2.5, 4]})",
       "a Sprite needs \"size\": [width, height], whole pixels of at least 1, got [2.5,4]"},
      {"Sprite", R"({"size": [4, 4], "pivot": 1})",
       "a Sprite has no property \"pivot\" (it takes \"size\", \"art\", \"file\")"},
      {"Texture", R"({"size": [4, 4], "art": [{"fill": [1, 1, 1]}], "file": "a.png"})",
       "a picture takes its pixels from \"art\" or \"file\", not both"},
      {"Texture", R"({"size": [4, 4], "file": ""})",
       "\"file\" needs the path of a PNG file, got \"\""},
      {"Sprite", R"({"size": [4, 4], "art": []})", "\"art\" is a list of layers, got []"},
      {"Material", R"([1])",
       "a Material is declared by an object with \"floats\", \"colors\", \"textures\""},
      {"Material", R"({"colors": {"_Color": [1, 0]}})",
       "colour property \"_Color\" needs [r, g, b] or [r, g, b, a], each 0 to 1, got [1,0]"},
      {"Material", R"({"colors": {"_Color": [1, 0, 2]}})",
       "colour property \"_Color\" needs [r, g, b] or [r, g, b, a], each 0 to 1, got [1,0,2]"},
      {"Mesh", R"({})",
       "a Mesh is declared by either \"shape\" (box, sphere, capsule, cylinder or plane) or "
       "\"model\" (a glTF file in the content folder)"},
      {"Mesh", R"({"shape": "cube"})",
       "\"shape\" is one of \"box\", \"sphere\", \"capsule\", \"cylinder\", \"plane\", got "
       "\"cube\""},
      {"Mesh", R"({"shape": "box", "model": "a.gltf"})",
       "a Mesh is declared by either \"shape\" (box, sphere, capsule, cylinder or plane) or "
       "\"model\" (a glTF file in the content folder)"},
      {"Mesh", R"({"model": 3})", "\"model\" needs the path of a glTF file, got 3"},
      {"Mesh", R"({"shape": "box", "size": 2})",
       "a Mesh has no property \"size\" (it takes \"shape\", \"model\")"},
      {"Material", R"({"floats": {"_Progress": "full"}})",
       "float property \"_Progress\" needs a number, got \"full\""},
      {"Material", R"({"textures": {"_MainTex": 3}})",
       "texture property \"_MainTex\" needs a texture name or null, got 3"},
      {"Material", R"({"colours": {}})",
       "a Material has no property \"colours\" (it takes \"floats\", \"colors\", \"textures\")"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Refusal(c.kind, json::parse(c.props)), c.reason) << c.kind << " " << c.props;
}

TEST_F(RenderTest, AMaterialNamingAnUndeclaredTextureFailsWhenRead) {
  // Adding succeeds although no texture "Nope" exists: the name is looked up on reading, so a
  // missing texture shows only then.
  auto* mat =
      Add<Material>("Material", "Lost", json::parse(R"({"textures": {"_MainTex": "Nope"}})"));
  try {
    mat->mainTexture();
    FAIL() << "read a texture that does not exist";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(
        e.what(),
        "material \"Lost\": _MainTex names texture \"Nope\", which the assets do not have");
  }
}

TEST_F(RenderTest, ARenderersOwnMaterialIsAnInstanceOthersDoNotSee) {
  auto* shared = Add<Material>("Material", "Body", json::parse(R"({"floats": {"_Progress": 1}})"));
  auto* a = engine.CreateEntity("a").AddComponent<Renderer>();
  auto* b = engine.CreateEntity("b").AddComponent<Renderer>();
  a->SetSharedMaterials({shared});
  b->SetSharedMaterials({shared});

  // The first call copies the shared material and puts the copy in this renderer's slot, leaving
  // the original for b.
  Material* own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_TRUE(own->isInstance());
  EXPECT_EQ(own->name(), "Body (Instance)");
  // Repeated calls must return the same object, or a value set through one call would be missing
  // from the next.
  EXPECT_EQ(a->material(), own) << "made once, then kept";
  EXPECT_EQ(a->sharedMaterial(), own) << "the instance replaces the shared one on this renderer";
  EXPECT_TRUE(a->Owns(own));
  EXPECT_FALSE(b->Owns(own));

  own->SetFloat("_Progress", 0.25f);
  EXPECT_FLOAT_EQ(a->material()->GetFloat("_Progress"), 0.25f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Progress"), 1);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Progress"), 1);

  // Changing the shared material reaches every renderer still sharing it.
  shared->SetFloat("_Progress", 0.5f);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Progress"), 0.5f);
  // a left the shared material when its instance was made, so later changes pass it by.
  EXPECT_FLOAT_EQ(a->material()->GetFloat("_Progress"), 0.25f);

  // Handing one renderer's instance to another gives the other its own copy.
  b->SetSharedMaterial(own);
  // The copy starts with own's 0.25, and setting 0.75 on it leaves own alone, so the two renderers
  // do not write to one instance.
  ASSERT_NE(b->sharedMaterial(), own);
  EXPECT_TRUE(b->Owns(b->sharedMaterial()));
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Progress"), 0.25f);
  b->material()->SetFloat("_Progress", 0.75f);
  EXPECT_FLOAT_EQ(own->GetFloat("_Progress"), 0.25f);
}

TEST_F(RenderTest, MaterialsInstancesEveryMaterialAndKeepsEmptySlots) {
  auto* m1 = Add<Material>("Material", "M1", json::object());
  auto* m2 = Add<Material>("Material", "M2", json::object());
  auto* tex = Add<Texture>("Texture", "T", json::parse(R"({"size": [1, 1]})"));
  auto* r = engine.CreateEntity("r").AddComponent<Renderer>();
  // A renderer without materials answers nullptr rather than failing.
  EXPECT_EQ(r->material(), nullptr);
  r->SetMaterials({m1, nullptr, m2});
  // Slots keep their positions: the empty middle one stays nullptr, so the third material is still
  // at index 2.
  const std::vector<Material*> own = r->materials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_TRUE(r->Owns(own[0]));
  EXPECT_EQ(own[1], nullptr);
  EXPECT_TRUE(r->Owns(own[2]));
  own[2]->SetMainTexture(tex);
  EXPECT_EQ(m2->mainTexture(), nullptr);
  // A second call returns the existing instances, or the texture just set would be missing.
  EXPECT_EQ(r->materials()[2]->mainTexture(), tex);
}

TEST_F(RenderTest, ACopiedObjectGetsItsOwnInstanceWithTheSameProperties) {
  auto* shared = Add<Material>("Material", "Body", json::parse(R"({"floats": {"_Progress": 1}})"));
  Entity& original = engine.CreateEntity("enemy");
  auto* r = original.AddComponent<Renderer>();
  r->SetSharedMaterials({shared});
  // Calling material() gives the original an instance for the copy to duplicate. 0.4 differs from
  // the declared 1, so a copy made from the declared material would show.
  r->material()->SetFloat("_Progress", 0.4f);
  r->SetEnabled(false);

  Entity& copy = engine.Instantiate(original);
  auto* rc = copy.GetComponent<Renderer>();
  ASSERT_NE(rc, nullptr);
  EXPECT_FALSE(rc->enabled());
  ASSERT_EQ(rc->sharedMaterials().size(), 1u);
  Material* copied = rc->sharedMaterial();
  EXPECT_NE(copied, r->material());
  EXPECT_TRUE(rc->Owns(copied));
  EXPECT_FLOAT_EQ(copied->GetFloat("_Progress"), 0.4f);
  copied->SetFloat("_Progress", 0);
  // If both objects held one instance, the 0 just written to the copy would be read here.
  EXPECT_FLOAT_EQ(r->material()->GetFloat("_Progress"), 0.4f);

  // A copy that still shares the declared material shares it on.
  auto* plain = engine.CreateEntity("plain").AddComponent<Renderer>();
  plain->SetSharedMaterials({shared});
  // material() was not called on plain, so there is no instance to duplicate and the copy keeps
  // the same pointer.
  EXPECT_EQ(engine.Instantiate(plain->entity()).GetComponent<Renderer>()->sharedMaterial(), shared);
}

TEST_F(RenderTest, AnInstanceOutlivedByARefReadsAsGone) {
  auto* shared = Add<Material>("Material", "Body", json::object());
  Entity& e = engine.CreateEntity("e");
  auto* r = e.AddComponent<Renderer>();
  r->SetSharedMaterial(shared);
  Ref<Material> own(r->material());
  Ref<Material> declared(shared);
  // The renderer's instance goes with its entity, while the declared material stays with the
  // engine's assets. The refs are read after a step of the engine, and holding one does not keep
  // the instance alive.
  engine.Destroy(e);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(own);
  EXPECT_EQ(declared.get(), shared);
}

TEST_F(RenderTest, TheMainCameraIsTheFirstEnabledOneTaggedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Entity& untagged = engine.CreateEntity("side");
  // An enabled camera without the tag must not be picked, so Main() still answers nullptr below.
  untagged.AddComponent<Camera>();
  Entity& main = engine.CreateEntity("main");
  main.SetTag("MainCamera");
  auto* off = main.AddComponent<Camera>();
  off->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // Cameras are judged one by one: the disabled one on the same entity does not hide this one.
  auto* on = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), on);
  EXPECT_FLOAT_EQ(on->fieldOfView, 60) << "degrees";
  on->fieldOfView = 15;
  EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 15);
  // Deactivating the entity takes its camera out, though the component itself was not disabled.
  main.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderTest, CameraAndRendererFieldsAreReflectedForSceneFiles) {
  auto* shared = Add<Material>("Material", "Body", json::object());
  Entity& e = engine.CreateEntity("e");
  auto* cam = e.AddComponent<Camera>();
  // The whole number 9 is accepted for a float field.
  cam->GetClass().FindField("fieldOfView")->set(*cam, Value(9));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 9);
  auto* r = e.AddComponent<Renderer>();
  const FieldInfo* materials = r->GetClass().FindField("materials");
  ASSERT_NE(materials, nullptr);
  ASSERT_EQ(materials->type->kind, FieldKind::List);
  EXPECT_EQ(materials->type->element->asset_kind, Material::kKind);
  materials->set(*r, Value(ValueList{Value(AssetLink{shared}), Value()}));
  EXPECT_EQ(r->sharedMaterials(), (std::vector<Material*>{shared, nullptr}));
  // An empty Value sets a null slot, but that slot reads back as an empty AssetLink, so the list
  // read is not exactly the list written.
  EXPECT_EQ(materials->get(*r), Value(ValueList{Value(AssetLink{shared}), Value(AssetLink{})}));
}

}  // namespace sl::render_test
