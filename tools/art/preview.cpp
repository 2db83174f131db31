/*
 * Draws .glb models to PNG contact sheets with a small software rasteriser. PreviewAll picks the
 * files; Load reads each one and mirrors it back into game axes, with textures kept in a cache
 * shared between models. For each tile of the sheet a camera is built, Ground fills the tile's
 * colour and depth, and DrawLoaded draws over it, using NodeWorld to sample a clip and pose the
 * nodes. Ground has to come first, since it overwrites whatever the tile held. Both measure depth
 * as distance along the view axis, which lets the floor and the model hide each other. Save writes
 * the finished canvas.
 */
#include "preview.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "texture.h"

namespace art {

namespace {

using glm::mat4;
using glm::quat;
using glm::vec4;

// ---- Reading a .glb back into game axes ----

struct Tex {
  // Zero width means no picture, and sampling then gives white. Pixels are three bytes each, rows
  // from the top.
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Blends the four nearest texels and repeats the picture in both directions.
  vec3 Sample(vec2 uv) const {
    if (!w) return vec3(1);
    // Texel centres lie at half positions, hence the 0.5. In a picture 4 wide, u = 0.125 gives x =
    // 0, exactly the first texel with no blending.
    const float x = uv.x * static_cast<float>(w) - 0.5f, y = uv.y * static_cast<float>(h) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int xx, int yy) {
      // The remainder of a negative number is negative in C++, so the width is added and the
      // remainder taken again: -1 in a width of 4 becomes 3.
      xx = ((xx % w) + w) % w;
      yy = ((yy % h) + h) % h;
      const unsigned char* p = &rgb[(size_t(yy) * size_t(w) + size_t(xx)) * 3];
      return vec3(p[0], p[1], p[2]) / 255.0f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
  }
};

// One drawable piece in game axes. Positions, normals and coordinates run in parallel by vertex;
// joints and weights are filled only for a skinned model, which then ignores `node`. The texture
// pointer refers into the cache and is not owned.
struct Prim {
  std::vector<vec3> p, n;
  std::vector<vec2> uv;
  std::vector<glm::ivec4> j;
  std::vector<vec4> w;
  std::vector<std::uint32_t> idx;
  vec4 color{1};
  const Tex* tex = nullptr;
  int node = -1;
};

// The keys of one node's rotation, translation or scale. `values` has one entry per time: a
// rotation as x, y, z, w, the others in x, y, z with w at 0.
struct Channel {
  int node;
  std::string path;
  std::vector<float> times;
  std::vector<vec4> values;
};

// `length` is the latest last key among the channels, as glTF stores no duration of its own.
struct Anim {
  std::string name;
  float length = 0;
  std::vector<Channel> channels;
};

// A model laid out by node index: names, parents and rest transforms share it. A parent of -1
// marks a root. `ibm` runs in parallel with `joints`, not with the nodes.
struct Loaded {
  std::vector<std::string> node_names;
  std::vector<int> parent;
  std::vector<vec3> t, s;
  std::vector<quat> r;
  std::vector<int> joints;  // skin joint -> node
  std::vector<mat4> ibm;
  std::vector<Prim> prims;
  std::vector<Anim> anims;
  bool skinned = false;
};

// Its own inverse, so putting it on both sides of a matrix turns a glTF transform into one in game
// axes.
const mat4 kMirror = glm::scale(mat4(1), vec3(-1, 1, 1));

// Unpacks an accessor into a flat list of count times width numbers, whatever component type the
// file used. Values pass through a double, which holds 32-bit indices and floats exactly. `width`
// is the caller's claim and must match the accessor.
template <typename T>
std::vector<T> Read(const tinygltf::Model& m, int index, int width) {
  const tinygltf::Accessor& a = m.accessors.at(size_t(index));
  const tinygltf::BufferView& v = m.bufferViews.at(size_t(a.bufferView));
  const auto& buf = m.buffers.at(size_t(v.buffer)).data;
  const int comp = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  // A stride of zero means tightly packed elements, so three floats advance by 12 bytes.
  const std::size_t stride = v.byteStride ? v.byteStride : size_t(comp * width);
  std::vector<T> out;
  for (std::size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < width; ++c) {
      // With packed float triples, component 1 of element 2 lies 2 * 12 + 1 * 4 = 28 bytes after
      // the start. The wider types are copied out rather than cast, so alignment does not matter.
      const unsigned char* p = buf.data() + v.byteOffset + a.byteOffset + i * stride + size_t(c * comp);
      double x = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
          float f;
          std::memcpy(&f, p, 4);
          x = f;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: x = *p; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t u;
          std::memcpy(&u, p, 2);
          x = u;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          std::uint32_t u;
          std::memcpy(&u, p, 4);
          x = u;
          break;
        }
        default: throw std::runtime_error("an accessor of an unexpected type");
      }
      out.push_back(static_cast<T>(x));
    }
  return out;
}

// Reports success without decoding anything, so the loader does not deal with pictures; Load reads
// them itself from the textures folder.
bool NoImages(tinygltf::Image*, const int, std::string*, std::string*, int, int,
              const unsigned char*, int, void*) {
  return true;
}

// Undoes the writer's mirroring of positions, rotations, matrices and winding. The result points
// into `cache`, which must outlive it. Throws on an unreadable file, a missing texture or a
// missing attribute.
Loaded Load(const std::filesystem::path& file, const std::filesystem::path& textures,
            std::map<std::string, Tex>& cache) {
  tinygltf::TinyGLTF loader;
  // Has to be set before the file is loaded, as images are handled during that call.
  loader.SetImageLoader(NoImages, nullptr);
  tinygltf::Model m;
  std::string err, warn;
  if (!loader.LoadBinaryFromFile(&m, &err, &warn, file.string()))
    throw std::runtime_error(file.string() + ": " + err);
  Loaded out;
  const std::size_t n = m.nodes.size();
  out.parent.assign(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    const tinygltf::Node& node = m.nodes[i];
    out.node_names.push_back(node.name);
    // glTF lists children; this turns the lists around into one parent per node.
    for (int c : node.children) out.parent[size_t(c)] = static_cast<int>(i);
    vec3 t(0), s(1);
    quat r(1, 0, 0, 0);
    if (node.translation.size() == 3)
      t = vec3(float(-node.translation[0]), float(node.translation[1]), float(node.translation[2]));
    // The file's order is x, y, z, w and glm's constructor wants w first. Y and z change sign for
    // the mirror; scale below needs no change.
    if (node.rotation.size() == 4)
      r = quat(float(node.rotation[3]), float(node.rotation[0]), float(-node.rotation[1]),
               float(-node.rotation[2]));
    if (node.scale.size() == 3)
      s = vec3(float(node.scale[0]), float(node.scale[1]), float(node.scale[2]));
    out.t.push_back(t);
    out.r.push_back(r);
    out.s.push_back(s);
  }
  if (!m.skins.empty()) {
    out.skinned = true;
    // Only the first skin is used, for all prims.
    out.joints = m.skins[0].joints;
    const std::vector<float> f = Read<float>(m, m.skins[0].inverseBindMatrices, 16);
    for (std::size_t j = 0; j < out.joints.size(); ++j) {
      mat4 x;
      // 16 floats of 4 bytes, columns first on both sides, so the block is copied whole.
      std::memcpy(&x[0][0], &f[j * 16], 64);
      out.ibm.push_back(kMirror * x * kMirror);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (m.nodes[i].mesh < 0) continue;
    for (const tinygltf::Primitive& pr : m.meshes[size_t(m.nodes[i].mesh)].primitives) {
      Prim p;
      p.node = static_cast<int>(i);
      const std::vector<float> pos = Read<float>(m, pr.attributes.at("POSITION"), 3);
      const std::vector<float> nor = Read<float>(m, pr.attributes.at("NORMAL"), 3);
      const std::vector<float> uv = Read<float>(m, pr.attributes.at("TEXCOORD_0"), 2);
      // Texture coordinates stay as stored: v runs down the image, just as the loaded rows do.
      for (std::size_t k = 0; k < pos.size() / 3; ++k) {
        p.p.push_back(vec3(-pos[3 * k], pos[3 * k + 1], pos[3 * k + 2]));
        p.n.push_back(vec3(-nor[3 * k], nor[3 * k + 1], nor[3 * k + 2]));
        p.uv.push_back(vec2(uv[2 * k], uv[2 * k + 1]));
      }
      if (out.skinned) {
        const std::vector<int> j = Read<int>(m, pr.attributes.at("JOINTS_0"), 4);
        const std::vector<float> w = Read<float>(m, pr.attributes.at("WEIGHTS_0"), 4);
        for (std::size_t k = 0; k < pos.size() / 3; ++k) {
          p.j.push_back(glm::ivec4(j[4 * k], j[4 * k + 1], j[4 * k + 2], j[4 * k + 3]));
          p.w.push_back(vec4(w[4 * k], w[4 * k + 1], w[4 * k + 2], w[4 * k + 3]));
        }
      }
      p.idx = Read<std::uint32_t>(m, pr.indices, 1);
      // Mirroring turns the triangles over, so the last two corners are swapped back to keep
      // fronts in front.
      for (std::size_t t = 0; t + 2 < p.idx.size(); t += 3) std::swap(p.idx[t + 1], p.idx[t + 2]);
      const tinygltf::Material& mat = m.materials.at(size_t(pr.material));
      const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
      p.color = vec4(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
      const int ti = mat.pbrMetallicRoughness.baseColorTexture.index;
      if (ti >= 0) {
        const std::string uri = m.images.at(size_t(m.textures.at(size_t(ti)).source)).uri;
        // Only the file name of the stored path counts; the folder comes from the caller. The name
        // is also the cache key.
        const std::string name = std::filesystem::path(uri).filename().string();
        auto it = cache.find(name);
        if (it == cache.end()) {
          Tex t;
          int c = 0;
          // Asks for three channels whatever the file holds, which fixes the size of the copy
          // below.
          unsigned char* px = stbi_load((textures / name).string().c_str(), &t.w, &t.h, &c, 3);
          if (!px) throw std::runtime_error(file.string() + " names a missing texture " + name);
          t.rgb.assign(px, px + size_t(t.w) * size_t(t.h) * 3);
          stbi_image_free(px);
          it = cache.emplace(name, std::move(t)).first;
        }
        // Entries of a std::map stay in place as others are added, so this pointer holds while
        // later models fill the cache.
        p.tex = &it->second;
      }
      out.prims.push_back(std::move(p));
    }
  }
  for (const tinygltf::Animation& a : m.animations) {
    Anim an;
    an.name = a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
      const tinygltf::AnimationSampler& s = a.samplers.at(size_t(c.sampler));
      Channel ch;
      ch.node = c.target_node;
      ch.path = c.target_path;
      ch.times = Read<float>(m, s.input, 1);
      const int width = ch.path == "rotation" ? 4 : 3;
      const std::vector<float> v = Read<float>(m, s.output, width);
      for (std::size_t k = 0; k < ch.times.size(); ++k) {
        // Rotation keys are mirrored like the rest rotations, but stay in x, y, z, w order until
        // NodeWorld rebuilds them.
        if (width == 4)
          ch.values.push_back(vec4(v[4 * k], -v[4 * k + 1], -v[4 * k + 2], v[4 * k + 3]));
        else if (ch.path == "translation")
          ch.values.push_back(vec4(-v[3 * k], v[3 * k + 1], v[3 * k + 2], 0));
        else
          ch.values.push_back(vec4(v[3 * k], v[3 * k + 1], v[3 * k + 2], 0));
      }
      // Takes the last time, so a channel must have at least one key and its times must ascend.
      an.length = std::max(an.length, ch.times.back());
      an.channels.push_back(std::move(ch));
    }
    out.anims.push_back(std::move(an));
  }
  return out;
}

// World matrices of every node with a clip sampled at t (no clip: the rest).
std::vector<mat4> NodeWorld(const Loaded& l, const Anim* a, float t) {
  // Starts from the rest transforms and lets channels replace single components, so a node without
  // a channel keeps its rest.
  std::vector<vec3> T = l.t, S = l.s;
  std::vector<quat> R = l.r;
  if (a)
    for (const Channel& c : a->channels) {
      // Finds the key at or before t. With keys at 0, 0.1 and 0.2 and t = 0.15, k is 1 and the
      // fraction 0.5. Before the first key and after the last the fraction stays 0, so the end
      // keys are held.
      std::size_t k = 0;
      while (k + 1 < c.times.size() && c.times[k + 1] < t) ++k;
      vec4 v = c.values[k];
      float f = 0;
      if (k + 1 < c.times.size() && t > c.times[k]) {
        f = std::min(1.0f, (t - c.times[k]) / (c.times[k + 1] - c.times[k]));
      }
      const vec4 w = k + 1 < c.times.size() ? c.values[k + 1] : v;
      if (c.path == "rotation") {
        const quat q0(v.w, v.x, v.y, v.z), q1(w.w, w.x, w.y, w.z);
        R[size_t(c.node)] = glm::slerp(q0, q1, f);
      } else if (c.path == "translation") {
        T[size_t(c.node)] = vec3(glm::mix(v, w, f));
      } else {
        S[size_t(c.node)] = vec3(glm::mix(v, w, f));
      }
    }
  std::vector<mat4> world(l.t.size());
  // Each world matrix is worked out once; children find their parent's already done.
  std::vector<bool> done(l.t.size(), false);
  // Climbs to the parent first, because a parent may stand later in the node list than its child.
  // It relies on the nodes forming a tree, as a loop would never end.
  std::function<mat4(int)> get = [&](int i) -> mat4 {
    if (done[size_t(i)]) return world[size_t(i)];
    // Applied from the right: scale, then rotation, then translation.
    const mat4 local = glm::translate(mat4(1), T[size_t(i)]) * glm::mat4_cast(R[size_t(i)]) *
                       glm::scale(mat4(1), S[size_t(i)]);
    world[size_t(i)] = l.parent[size_t(i)] < 0 ? local : get(l.parent[size_t(i)]) * local;
    done[size_t(i)] = true;
    return world[size_t(i)];
  };
  for (std::size_t i = 0; i < world.size(); ++i) get(static_cast<int>(i));
  return world;
}

// ---- Drawing ----

struct Canvas {
  // One image shared by all tiles, row by row. Depth starts at 1e30, further than anything drawn.
  // The sizes must stay declared before the arrays, whose lengths are computed from them.
  int w, h;
  std::vector<vec3> c;
  std::vector<float> z;
  Canvas(int width, int height) : w(width), h(height), c(size_t(w * h)), z(size_t(w * h), 1e30f) {}
};

struct Camera {
  mat4 view, proj;
  vec3 eye;
};

// `fov_deg` is the full vertical angle, and `aspect` is width over height. The eye must differ
// from the target, or there is no direction to normalise.
Camera LookAt(vec3 eye, vec3 target, float fov_deg, float aspect, float near = 0.02f) {
  Camera cam;
  cam.eye = eye;
  // Game axes are left-handed: build the view so +x shows on the right.
  const vec3 f = glm::normalize(target - eye);
  // Up crossed with forward: looking along +z gives (1, 0, 0), so +x lands on the right.
  vec3 r = glm::normalize(glm::cross(vec3(0, 1, 0), f));
  // Looking straight up or down leaves that cross product without length, and normalising it gives
  // nothing usable, so a fixed right replaces it.
  if (glm::length(glm::cross(vec3(0, 1, 0), f)) < 1e-4f) r = vec3(1, 0, 0);
  const vec3 u = glm::cross(f, r);
  mat4 v(1);
  // glm indexes by column, so r, u and f end up as the rows of the matrix.
  v[0] = vec4(r.x, u.x, f.x, 0);
  v[1] = vec4(r.y, u.y, f.y, 0);
  v[2] = vec4(r.z, u.z, f.z, 0);
  v[3] = vec4(-glm::dot(r, eye), -glm::dot(u, eye), -glm::dot(f, eye), 1);
  cam.view = v;
  const float t = std::tan(glm::radians(fov_deg) / 2);
  cam.proj = mat4(0);
  cam.proj[0][0] = 1 / (t * aspect);
  cam.proj[1][1] = 1 / t;
  // Clip z becomes z - near and w becomes z. Their ratio is 0 at the near plane and climbs towards
  // 1 with no far limit; with near at 0.02, z = 0.04 gives 0.5. DrawLoaded uses w as the depth.
  cam.proj[2][2] = 1;
  cam.proj[2][3] = 1;
  cam.proj[3][2] = -near;
  return cam;
}

// Fills a whole tile, at x0, y0 and tw by th in size, with a sky gradient and, if asked, a
// chequered floor at y = 0. The tile must lie inside the canvas, as pixels are written without a
// test.
void Ground(Canvas& cv, const Camera& cam, int x0, int y0, int tw, int th, bool floor = true) {
  const mat4 inv = glm::inverse(cam.proj * cam.view);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      const float nx = (static_cast<float>(x) + 0.5f) / static_cast<float>(tw) * 2 - 1;
      // Rows count downwards while the view's y points up, so y is turned over. The half steps aim
      // at pixel centres.
      const float ny = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(th) * 2;
      // Any depth in front of the eye would serve, since only the direction is kept.
      vec4 far = inv * vec4(nx, ny, 0.5f, 1);
      const vec3 dir = glm::normalize(vec3(far) / far.w - cam.eye);
      vec3 col = glm::mix(vec3(0.55f, 0.62f, 0.72f), vec3(0.8f, 0.85f, 0.9f), 0.5f + 0.5f * ny);
      float depth = 1e30f;
      // The floor is hit only by a ray going down from an eye above it; the small margin avoids
      // dividing by almost zero near the horizon.
      if (floor && dir.y < -1e-4f && cam.eye.y > 0) {
        // From eye height 1.7 with a slope of -0.5 the floor is 3.4 metres along the ray.
        const float d = -cam.eye.y / dir.y;
        const vec3 p = cam.eye + dir * d;
        // Squares of one metre. Rounding down rather than towards zero keeps the pattern regular
        // across the axes: x = -0.5 falls in square -1, not 0.
        const bool odd = (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.z))) & 1;
        col = odd ? vec3(0.42f, 0.44f, 0.42f) : vec3(0.5f, 0.52f, 0.5f);
        col = glm::mix(col, vec3(0.7f, 0.75f, 0.8f), std::min(1.0f, d / 60));
        // The third row of the view matrix is the forward axis, so this is distance along the
        // view, the same measure as the triangles' w. The ray's length would be too large towards
        // the corners.
        depth = glm::dot(p - cam.eye, vec3(glm::transpose(cam.view)[2]));
      }
      const size_t i = size_t((y0 + y) * cv.w + x0 + x);
      cv.c[i] = col;
      cv.z[i] = depth;
    }
}

// Draws the model into one tile, posed by `anim` at time t, or at rest when it is null. Triangles
// are tested against the depth already in the canvas.
void DrawLoaded(Canvas& cv, const Camera& cam, const Loaded& l, const Anim* anim, float t, int x0,
                int y0, int tw, int th, bool mark_muzzle) {
  const std::vector<mat4> world = NodeWorld(l, anim, t);
  std::vector<mat4> skin;
  for (std::size_t j = 0; j < l.joints.size(); ++j)
    skin.push_back(world[size_t(l.joints[j])] * l.ibm[j]);
  const mat4 vp = cam.proj * cam.view;
  const vec3 light = glm::normalize(vec3(0.4f, 0.8f, -0.5f));
  for (const Prim& p : l.prims) {
    std::vector<vec3> wp(p.p.size()), wn(p.p.size());
    for (std::size_t i = 0; i < p.p.size(); ++i) {
      // Sums the joints' matrices by weight. Starting from zero rather than identity matters, as
      // the weights already add up to 1.
      mat4 m(0);
      if (l.skinned) {
        for (int k = 0; k < 4; ++k)
          if (p.w[i][k] > 0) m += skin[size_t(p.j[i][k])] * p.w[i][k];
      } else {
        m = world[size_t(p.node)];
      }
      wp[i] = vec3(m * vec4(p.p[i], 1));
      wn[i] = glm::normalize(glm::mat3(m) * p.n[i]);
    }
    for (std::size_t tri = 0; tri + 2 < p.idx.size(); tri += 3) {
      const std::uint32_t ia = p.idx[tri], ib = p.idx[tri + 1], ic = p.idx[tri + 2];
      const vec3 face = glm::cross(wp[ib] - wp[ia], wp[ic] - wp[ia]);
      // Judged in the world, by whether the eye lies on the side the face normal points to, so it
      // does not depend on the order of the corners on screen.
      const bool front = glm::dot(face, cam.eye - wp[ia]) > 0;
      // Clip against the near plane (w = near): a polygon of up to four
      // corners, each with its world place, normal and uv.
      struct Corner {
        vec4 c;
        vec3 n;
        vec2 uv;
      };
      std::vector<Corner> in;
      for (std::uint32_t id : {ia, ib, ic}) in.push_back({vp * vec4(wp[id], 1), wn[id], p.uv[id]});
      std::vector<Corner> poly;
      // Keeping w at or above this also keeps the divisions by w below well away from zero.
      const float near = 0.02f;
      for (std::size_t k = 0; k < 3; ++k) {
        const Corner& A = in[k];
        const Corner& B = in[(k + 1) % 3];
        const bool ain = A.c.w >= near, bin = B.c.w >= near;
        if (ain) poly.push_back(A);
        // An edge crossing the plane adds a corner where it crosses. One corner in front leaves a
        // triangle, two leave four corners, none leaves nothing.
        if (ain != bin) {
          // From w = 1.02 to w = -0.98 the crossing lies at u = 0.5. Mixing before the division by
          // w is exact for position, normal and uv alike.
          const float u = (near - A.c.w) / (B.c.w - A.c.w);
          poly.push_back({glm::mix(A.c, B.c, u), glm::mix(A.n, B.n, u), glm::mix(A.uv, B.uv, u)});
        }
      }
      // Splits the clipped polygon into a fan from its first corner: four corners give two
      // triangles, and an empty one skips the loop.
      for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
      const Corner* tc[3] = {&poly[0], &poly[k], &poly[k + 1]};
      vec4 cs[3];
      for (int q = 0; q < 3; ++q) cs[q] = tc[q]->c;
      vec2 sc[3];
      for (int q = 0; q < 3; ++q)
        sc[q] = vec2((cs[q].x / cs[q].w * 0.5f + 0.5f) * static_cast<float>(tw),
                     (0.5f - cs[q].y / cs[q].w * 0.5f) * static_cast<float>(th));
      // Twice the signed area on screen. Triangles seen edge-on have almost none and are skipped
      // before it is used as a divisor.
      const float area = (sc[1].x - sc[0].x) * (sc[2].y - sc[0].y) - (sc[2].x - sc[0].x) * (sc[1].y - sc[0].y);
      if (std::abs(area) < 1e-9f) continue;
      // Limits the box to the tile, so a model reaching past its edge does not paint over the
      // neighbours.
      const int minx = std::max(0, static_cast<int>(std::floor(std::min({sc[0].x, sc[1].x, sc[2].x}))));
      const int maxx = std::min(tw - 1, static_cast<int>(std::ceil(std::max({sc[0].x, sc[1].x, sc[2].x}))));
      const int miny = std::max(0, static_cast<int>(std::floor(std::min({sc[0].y, sc[1].y, sc[2].y}))));
      const int maxy = std::min(th - 1, static_cast<int>(std::ceil(std::max({sc[0].y, sc[1].y, sc[2].y}))));
      for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
          const vec2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          // Dividing by the signed area makes all three weights positive inside for either
          // winding, so back faces are filled as well.
          float b0 = ((sc[1].x - q.x) * (sc[2].y - q.y) - (sc[2].x - q.x) * (sc[1].y - q.y)) / area;
          float b1 = ((sc[2].x - q.x) * (sc[0].y - q.y) - (sc[0].x - q.x) * (sc[2].y - q.y)) / area;
          float b2 = 1 - b0 - b1;
          if (b0 < 0 || b1 < 0 || b2 < 0) continue;
          // Perspective-correct weights.
          const float iw0 = b0 / cs[0].w, iw1 = b1 / cs[1].w, iw2 = b2 / cs[2].w;
          const float sum = iw0 + iw1 + iw2;
          // One over distance is what runs evenly across the screen. Halfway between corners at w
          // 1 and 3 the sum is 0.5 + 0.1667, so the depth is 1.5, not 2.
          const float depth = 1 / sum;
          const size_t pi = size_t((y0 + y) * cv.w + x0 + x);
          if (depth >= cv.z[pi]) continue;
          // Written before the facing test, so a face seen from behind also hides what lies beyond
          // it.
          cv.z[pi] = depth;
          if (!front) {
            cv.c[pi] = vec3(1, 0, 1);  // a face seen from behind: inside out or open
            continue;
          }
          const float w0 = iw0 / sum, w1 = iw1 / sum, w2 = iw2 / sum;
          const vec3 n = glm::normalize(tc[0]->n * w0 + tc[1]->n * w1 + tc[2]->n * w2);
          const vec2 uv = tc[0]->uv * w0 + tc[1]->uv * w1 + tc[2]->uv * w2;
          // Alpha is left out: a see-through material is drawn solid.
          vec3 base = vec3(p.color);
          // The colour factor is linear; the texture sRGB: draw in sRGB.
          base = glm::pow(base, vec3(1 / 2.2f));
          if (p.tex) base *= p.tex->Sample(uv);
          const float diffuse = std::max(0.0f, glm::dot(n, light));
          const float sky = 0.5f + 0.5f * n.y;
          // Ambient light, a part that grows as the normal turns upwards, and the lamp. A level
          // surface gets about 0.28 + 0.22 + 0.59 = 1.09 times its base; Save clamps what runs
          // over 1.
          cv.c[pi] = base * (0.28f + 0.22f * sky + 0.75f * diffuse);
        }
      }
    }
  }
  // A red cross on each node of that name, drawn last and without a depth test, so it shows
  // through the model.
  if (mark_muzzle)
    for (std::size_t i = 0; i < l.node_names.size(); ++i) {
      if (l.node_names[i] != "Muzzle") continue;
      const vec4 c = vp * vec4(vec3(world[i][3]), 1);
      // Behind the eye the division would place the mark at a mirrored spot on the screen.
      if (c.w <= 0) continue;
      const int sx = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * static_cast<float>(tw));
      const int sy = static_cast<int>((0.5f - c.y / c.w * 0.5f) * static_cast<float>(th));
      for (int d = -4; d <= 4; ++d)
        for (int e = -1; e <= 1; ++e) {
          auto put = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < tw && y < th) cv.c[size_t((y0 + y) * cv.w + x0 + x)] = vec3(1, 0.1f, 0.1f);
          };
          put(sx + d, sy + e);
          put(sx + e, sy + d);
        }
    }
}

void Save(const Canvas& cv, const std::filesystem::path& path) {
  std::vector<unsigned char> bytes(size_t(cv.w * cv.h * 3));
  // Clamps before rounding, as a colour above 1 would not fit in a byte.
  for (std::size_t i = 0; i < cv.c.size(); ++i)
    for (int k = 0; k < 3; ++k)
      bytes[i * 3 + size_t(k)] = static_cast<unsigned char>(std::lround(glm::clamp(cv.c[i][k], 0.f, 1.f) * 255));
  stbi_write_png(path.string().c_str(), cv.w, cv.h, 3, bytes.data(), cv.w * 3);
}

// The box around the model at rest. Skinned vertices are already placed in the bind pose, so only
// static ones go through their node. With no vertices lo stays above hi.
void Bounds(const Loaded& l, vec3& lo, vec3& hi) {
  lo = vec3(1e30f);
  hi = vec3(-1e30f);
  const std::vector<mat4> world = NodeWorld(l, nullptr, 0);
  for (const Prim& p : l.prims)
    for (vec3 x : p.p) {
      const vec3 w = l.skinned ? x : vec3(world[size_t(p.node)] * vec4(x, 1));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
}

}  // namespace

// `only` holds model names without folder or extension; an empty list means all models. Each sheet
// takes its model's name, and one of three layouts is chosen by the name's prefix and by whether
// there are clips.
void PreviewAll(const std::filesystem::path& content, const std::filesystem::path& out,
                const std::vector<std::string>& only) {
  std::filesystem::create_directories(out);
  // Lives outside the loop, so textures are read once and the pointers in each loaded model stay
  // good.
  std::map<std::string, Tex> cache;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(content / "models"))
    if (e.path().extension() == ".glb") files.push_back(e.path());
  // Directory order is unspecified; sorting makes runs go through the models alike.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = f.stem().string();
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    const Loaded l = Load(f, content / "textures", cache);
    vec3 lo, hi;
    Bounds(l, lo, hi);
    const bool fp = name.rfind("fp_", 0) == 0;
    if (fp) {
      // Through the weapon camera: 64 degrees, 16:9; a row per clip.
      const int tw = 320, th = 180, cols = 6;
      const int rows = static_cast<int>(std::max<std::size_t>(1, l.anims.size())) + 1;
      Canvas cv(tw * cols, th * rows);
      const Camera cam = LookAt(vec3(0), vec3(0, 0, 1), 64, 16.0f / 9.0f);
      // A side view of the bind pose on the first row.
      for (int c = 0; c < cols; ++c) {
        // From -90 to 90 degrees in steps of 36: from the left side, round behind, to the right
        // side.
        const float yaw = glm::radians(-90.0f + 36.0f * static_cast<float>(c));
        const vec3 centre = (lo + hi) * 0.5f;
        const float r = glm::length(hi - lo) * 1.1f;
        const Camera side = LookAt(centre + vec3(std::sin(yaw), 0.2f, -std::cos(yaw)) * r, centre, 40, 16.0f / 9.0f);
        Ground(cv, side, c * tw, 0, tw, th, false);
        DrawLoaded(cv, side, l, nullptr, 0, c * tw, 0, tw, th, true);
      }
      for (std::size_t a = 0; a < l.anims.size(); ++a)
        for (int c = 0; c < cols; ++c) {
          // Six frames spread from the first key to the last, both ends included.
          const float t = l.anims[a].length * static_cast<float>(c) / static_cast<float>(cols - 1);
          const int y0 = th * (static_cast<int>(a) + 1);
          // The backdrop has its own camera at a standing eye's height, while the weapon's camera
          // sits at the origin. The nearest floor seen is 1.7 / tan(25 degrees), about 3.6 metres
          // away, so it does not cover a weapon held closer.
          Ground(cv, LookAt(vec3(0, 1.7f, 0), vec3(0, 1.7f, 1), 50, 16.0f / 9.0f), c * tw, y0, tw, th);
          DrawLoaded(cv, cam, l, &l.anims[a], t, c * tw, y0, tw, th, true);
        }
      Save(cv, out / (name + ".png"));
      continue;
    }
    if (!l.anims.empty()) {
      // A character: the first row the bind pose turned about; then a row per
      // clip of five frames from the front quarter, the last from the side.
      const int tw = 256, th = 256, cols = 6;
      const int rows = static_cast<int>(l.anims.size()) + 1;
      Canvas cv(tw * cols, th * rows);
      // The height is taken from y = 0, which assumes the figure stands on the floor.
      const float hgt = hi.y;
      const vec3 centre(0, hgt * 0.5f, 0);
      const float dist = hgt * 1.6f;
      for (int c = 0; c < cols; ++c) {
        const float yaw = glm::radians(60.0f * static_cast<float>(c) + 20);
        const Camera cam = LookAt(centre + vec3(std::sin(yaw) * dist, hgt * 0.25f, std::cos(yaw) * dist), centre, 40, 1);
        Ground(cv, cam, c * tw, 0, tw, th);
        DrawLoaded(cv, cam, l, nullptr, 0, c * tw, 0, tw, th, true);
      }
      for (std::size_t a = 0; a < l.anims.size(); ++a)
        for (int c = 0; c < cols; ++c) {
          // The first five frames fall at 0, 0.25, 0.5, 0.75 and 1 of the clip. The sixth tile
          // shows its middle from the side instead.
          const float t = l.anims[a].length * static_cast<float>(std::min(c, 4)) / 4.0f;
          const float yaw = glm::radians(c == 5 ? 90.0f : 35.0f);
          const Camera cam = LookAt(centre + vec3(std::sin(yaw) * dist, hgt * 0.2f, std::cos(yaw) * dist), centre, 40, 1);
          const int y0 = th * (static_cast<int>(a) + 1);
          Ground(cv, cam, c * tw, y0, tw, th);
          DrawLoaded(cv, cam, l, &l.anims[a], c == 5 ? l.anims[a].length * 0.5f : t, c * tw, y0, tw, th, true);
        }
      Save(cv, out / (name + ".png"));
      continue;
    }
    // A prop: four quarters round and one from above.
    const int tw = 320, th = 320, cols = 4;
    Canvas cv(tw * cols, th);
    const vec3 centre = (lo + hi) * 0.5f;
    // The minimum of one metre stops the camera from closing in on tiny props, so they look small
    // on the sheet.
    const float r = std::max(1.0f, glm::length(hi - lo)) * 1.25f;
    for (int c = 0; c < cols; ++c) {
      const float yaw = glm::radians(35.0f + 90.0f * static_cast<float>(c));
      // The first three views look down at about 19 degrees, the last, at yaw 305, at about 42.
      const float up = c == 3 ? 0.9f : 0.35f;
      const Camera cam = LookAt(centre + glm::normalize(vec3(std::sin(yaw), up, std::cos(yaw))) * r, centre, 45, 1);
      Ground(cv, cam, c * tw, 0, tw, th);
      DrawLoaded(cv, cam, l, nullptr, 0, c * tw, 0, tw, th, true);
    }
    Save(cv, out / (name + ".png"));
  }
}

}  // namespace art
