// The three places as they are drawn, checked headless on the game's own
// content: a prop's models fill the box that stops walkers and shots where it
// stands (no invisible wall beside a model, no model poking out where shots
// pass through it); the dressing stops nothing, so the navigation mesh and
// every level play as they did; and a scaled box or cylinder with a texture
// tiles it by the metre instead of stretching one picture over its faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/content_folders.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/model_file.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"

namespace sl::app::test {
namespace {

// Along each of its axes a prop's models span its box but for this share of
// the box's size (or 5 cm, for a thin box such as a door's leaf).
constexpr float kUnfilled = 0.15f;
constexpr float kThin = 0.05f;
// Past its box's sides and bottom by more than that, at most this share of
// the models' surface (a stub of a branch); above it, as far as they rise (a
// lounger's raised back, an exhaust pipe).
constexpr float kOutside = 0.05f;

// A prop's models in its own space: their triangles.
struct Triangles {
  std::vector<std::array<glm::vec3, 3>> all;
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  void Add(const std::array<glm::vec3, 3>& tri) {
    all.push_back(tri);
    for (const glm::vec3& p : tri) {
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
};

class PlaceProps : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { engine.reset(); }
  void SetUp() override {
    engine = std::make_unique<Engine>();
    LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR});
    engine->LoadScene(GetParam());
    engine->Step(1.0 / 60);
  }

  // Every object of the open scene, inactive ones (the levels' sets) too.
  std::vector<Entity*> All() const {
    std::vector<Entity*> out;
    std::vector<Entity*> stack;
    for (const auto& root : engine->activeScene().roots())
      if (root) stack.push_back(root.get());
    while (!stack.empty()) {
      Entity* e = stack.back();
      stack.pop_back();
      out.push_back(e);
      for (std::size_t i = 0; i < e->childCount(); ++i) stack.push_back(e->child(i));
    }
    return out;
  }

  // The models drawn under `prop` (itself included), in `prop`'s own space.
  static Triangles ModelsIn(const Entity& prop) {
    Triangles out;
    const glm::mat4 to_prop = prop.transform().worldToLocal();
    for (MeshFilter* filter : prop.GetComponentsInChildren<MeshFilter>(true)) {
      if (!filter->mesh || !filter->mesh->isModel()) continue;
      const auto model = filter->mesh->LoadModel(STRIKELINE_CONTENT_DIR);
      const std::vector<glm::mat4> rest = model->RestMatrices();
      const glm::mat4 to = to_prop * filter->entity().transform().localToWorld();
      for (const ModelPart& part : model->parts) {
        const glm::mat4 m = part.node >= 0 ? to * rest[static_cast<std::size_t>(part.node)] : to;
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
          std::array<glm::vec3, 3> tri;
          for (std::size_t k = 0; k < 3; ++k)
            tri[k] = glm::vec3(m * glm::vec4(part.vertices[part.indices[i + k]].position, 1));
          out.Add(tri);
        }
      }
    }
    return out;
  }

  MemoryStore profile;
  StoreRegistry::Scope installed{profile};
  std::unique_ptr<Engine> engine;
};

// A prop template keeps the box that stood there as its collider and fits its
// models into it: a model turned the wrong way, left at the origin, or sized
// for another box leaves part of the box empty (a wall no one sees) or pokes
// out of it (a part shots pass through). The bulk of the models counts, not a
// twig.
TEST_P(PlaceProps, EachPropsModelsFillTheBoxThatStopsWalkersAndShots) {
  int props = 0;
  for (Entity* e : All()) {
    auto* box = e->GetComponent<BoxCollider>();
    if (!box || box->isTrigger() || e->GetComponent<MeshFilter>()) continue;
    const Triangles models = ModelsIn(*e);
    if (models.all.empty()) continue;
    ++props;
    // In the prop's own space, and in metres along each of its axes.
    const glm::mat4 m = e->transform().localToWorld();
    const glm::vec3 metres(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                           glm::length(glm::vec3(m[2])));
    const glm::vec3 size = glm::abs(box->size());
    const glm::vec3 lo = box->center() - size * 0.5f, hi = box->center() + size * 0.5f;
    // The axis that points up in the world (a log lies along its y), and which way.
    int up = 0;
    for (int a = 1; a < 3; ++a)
      if (std::abs(m[a].y) / metres[a] > std::abs(m[up].y) / metres[up]) up = a;
    const float up_sign = m[up].y > 0 ? 1.0f : -1.0f;
    glm::vec3 slack;
    for (int a = 0; a < 3; ++a) {
      slack[a] = std::max(kUnfilled * size[a], kThin / metres[a]);
      const float filled = std::min(models.max[a], hi[a]) - std::max(models.min[a], lo[a]);
      EXPECT_GE(filled, size[a] - slack[a])
          << e->Path() << ": along its axis " << a << " its models span " << models.min[a] << " to "
          << models.max[a] << " of its box's " << lo[a] << " to " << hi[a];
    }
    // The surface outside the box and its slack, but for what rises above it.
    float outside = 0, surface = 0;
    for (const auto& tri : models.all) {
      const float area = 0.5f * glm::length(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
      const glm::vec3 c = (tri[0] + tri[1] + tri[2]) / 3.0f;
      surface += area;
      for (int a = 0; a < 3; ++a) {
        const bool below = c[a] < lo[a] - slack[a];
        const bool over = c[a] > hi[a] + slack[a];
        const bool rises = a == up && (up_sign > 0 ? over : below);
        if ((below || over) && !rises) {
          outside += area;
          break;
        }
      }
    }
    EXPECT_LE(outside, kOutside * surface) << e->Path() << ": " << 100 * outside / surface
                                           << " % of its models' surface is outside its box";
  }
  EXPECT_GT(props, 5) << "the place's props";
}

// The dressing is there to be seen: a collider in it would change the
// navigation mesh, the sight lines and every level's play.
TEST_P(PlaceProps, TheDressingStopsNothing) {
  Entity* dressing = engine->FindPath("Dressing");
  ASSERT_NE(dressing, nullptr) << GetParam() << " has its dressing";
  EXPECT_GT(dressing->childCount(), 10u);
  for (Collider* c : dressing->GetComponentsInChildren<Collider>(true))
    ADD_FAILURE() << c->entity().Path() << " stands in the way: the dressing has no colliders";
  for (Entity* e : All()) {
    if (e->parent() != dressing) continue;
    auto* filter = e->GetComponent<MeshFilter>();
    EXPECT_TRUE(filter && filter->mesh) << e->Path() << " draws something";
  }
}

// A box or cylinder is one picture a face; scaled to a floor or a wall, that
// picture stretches unless its material says how many metres one repeat
// covers (`_TileSize`), which the window build maps in world space.
TEST_P(PlaceProps, AScaledBoxOrCylinderTilesItsTexture) {
  int tiled = 0;
  for (Entity* e : All()) {
    auto* filter = e->GetComponent<MeshFilter>();
    auto* renderer = e->GetComponent<Renderer>();
    if (!filter || !renderer || !filter->mesh || filter->mesh->isModel()) continue;
    const glm::vec3 scale = e->transform().lossyScale();
    const bool scaled =
        glm::any(glm::greaterThan(glm::abs(glm::abs(scale) - 1.0f), glm::vec3(0.1f)));
    if (!scaled) continue;
    for (Material* m : renderer->sharedMaterials()) {
      if (!m || !m->mainTexture() || m->mainTexture()->file().empty()) continue;
      ++tiled;
      EXPECT_TRUE(m->HasFloat("_TileSize") && m->GetFloat("_TileSize") > 0)
          << e->Path() << " (scale " << scale.x << " " << scale.y << " " << scale.z
          << ") stretches " << m->name() << "'s texture " << m->mainTexture()->file()
          << ": it has no _TileSize";
    }
  }
  EXPECT_GT(tiled, 10) << "the place's floors and walls";
}

INSTANTIATE_TEST_SUITE_P(Environments, PlaceProps,
                         ::testing::Values("1_scifi1", "2_scifi2", "3_scifi3"));

}  // namespace
}  // namespace sl::app::test
