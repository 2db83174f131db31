#pragma once
// A model file (glTF 2.0, .glb or .gltf) read into what the engine draws and
// animates with: the nodes, the mesh parts, one skin, the materials and the
// animations. Pictures are never decoded here (nor read): a material keeps
// the path of its picture, for the window build to load and the content check
// to look at.
//
// Axes: glTF is right-handed, our game axes are left-handed (x right, y up, z
// forward), so everything is mirrored along x as it is read: positions,
// normals and translations have x negated, rotations (x, y, z, w) become
// (x, -y, -z, w), inverse bind matrices are conjugated by the mirror, and
// triangles are turned round to wind clockwise seen from their front. A
// model's front stays at +z and its right comes to +x. Texture coordinates
// are flipped to GL's (v = 1 - v), as the window build uploads pictures.
//
// Parts: part n is the n-th primitive met walking the default scene's nodes
// depth first, each node before its children, each mesh's primitives in
// order (every mesh in file order when the file has no scene). A part on a
// node with the skin is skinned: its vertices stay in the skin's bind space
// and follow the joints (glTF ignores that node's own placement). Any other
// part is placed by its node's rest placement, baked into its vertices.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sl {

// A file that cannot be read as a model: "FILE: REASON".
class ModelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The joint matrices a skinned draw takes at most (the window build's
// uniform array).
inline constexpr std::size_t kMaxModelJoints = 64;

struct ModelVertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  // Indices into the skin's joints, and how much each moves the vertex
  // (summing to 1); zero for a part that is not skinned.
  glm::u16vec4 joints{0};
  glm::vec4 weights{0};
};

struct ModelPart {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
  int material = -1;                   // index into the materials; -1 for none
  int node = -1;                       // the node that carries it
  bool skinned = false;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  // The rest placement relative to the parent, in game axes.
  glm::vec3 translation{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  glm::mat4 LocalMatrix() const;
};

struct ModelSkin {
  std::vector<int> joints;             // node indices
  std::vector<glm::mat4> inverseBind;  // one a joint, in game axes
};

struct ModelMaterial {
  std::string name;
  glm::vec4 color{1};  // baseColorFactor
  // The baseColorTexture's picture: its uri resolved against the model
  // file's folder; empty when the material has none.
  std::filesystem::path texture;
  std::string textureUri;  // as the file writes it
};

enum class ModelChannelPath { kTranslation, kRotation, kScale };

struct ModelChannel {
  int node = -1;
  ModelChannelPath path = ModelChannelPath::kTranslation;
  bool step = false;         // STEP keys hold until the next; LINEAR ones blend
  std::vector<float> times;  // seconds, one a key
  // One a key, in game axes: x, y, z (and w, a rotation's real part).
  std::vector<glm::vec4> values;
};

struct ModelClip {
  std::string name;
  // Seconds: the latest key time of its channels (their input accessors' max).
  float duration = 0;
  std::vector<ModelChannel> channels;
};

struct ModelData {
  std::filesystem::path file;
  std::vector<ModelNode> nodes;  // in file order; parents may follow children
  // Every node, parents before their children, for one pass down the tree.
  std::vector<int> order;
  std::vector<ModelPart> parts;
  std::optional<ModelSkin> skin;
  std::vector<ModelMaterial> materials;
  std::vector<ModelClip> clips;

  // The first node of that name; -1 when there is none.
  int FindNode(std::string_view name) const;
  // Null when the model has no clip of that name.
  const ModelClip* FindClip(std::string_view name) const;
  std::size_t triangleCount() const;
  // Each node's rest placement in the model's space (its own placement
  // times its parents'), by node index.
  std::vector<glm::mat4> RestMatrices() const;
};

// Reads a model file whole (pictures aside). Throws ModelFileError.
ModelData ReadModelFile(const std::filesystem::path& file);

// The model of `file`, read once and shared while anyone holds it: a second
// asking (from another mesh, or another engine) gets the same data. Throws
// ModelFileError, and reads again when asked again after a failure.
std::shared_ptr<const ModelData> SharedModel(const std::filesystem::path& file);

}  // namespace sl
