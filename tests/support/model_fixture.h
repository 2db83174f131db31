#pragma once
// Small art files written by the tests themselves: a rigged figure as the
// art's generator writes a model (standard glTF 2.0 through tinygltf,
// mirrored along x, one skin, clips, pictures named by uri), and PNG pictures.
// The model readers, the poses, the content check and the window build are
// tested on them, each test writing the smallest one that shows its case.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sl::test {

// The puppet, in game axes (x right, y up, z forward), standing at the
// origin: a torso box (part 0, material "Cloth", weighted to the joint
// "Hips") and an arm reaching out to the right (part 1, material "Metal",
// weighted to the joint "Arm"), with an empty node "Muzzle" at the arm's tip.
// Nodes: "Root"; "Hips" under it at (0, 1, 0); "Arm" under Hips at
// (0.3, 0.4, 0); "Muzzle" under Arm at (0.5, 0, 0); "Body", the skinned mesh,
// at the top. Each clip turns the arm about +z (its right-hand angle) from 0
// at its start to its `angle` at half its duration and back to 0 at its end.
struct PuppetSpec {
  struct Clip {
    std::string name;
    float duration = 1;
    float angle = 90;  // degrees at half the duration
  };
  std::vector<Clip> clips = {{"idle", 1.0f, 0.0f}, {"wave", 0.5f, 90.0f}};
  bool muzzle = true;
  // The skin's joints: Hips and Arm, then empty nodes under Root to make the count.
  int joints = 2;
  // Material 0's baseColorTexture picture, by uri; empty for none.
  std::string picture;
  glm::vec4 clothColour{0.8f, 0.2f, 0.2f, 1};
  glm::vec4 metalColour{0.2f, 0.3f, 0.9f, 1};
};

inline constexpr glm::vec3 kPuppetMuzzleAtRest{0.8f, 1.4f, 0};
// The muzzle with the arm turned by 90 degrees about +z.
inline constexpr glm::vec3 kPuppetMuzzleRaised{0.3f, 1.9f, 0};

// Writes the puppet as a .glb (binary glTF). Throws std::runtime_error when
// it cannot be written.
void WritePuppet(const std::filesystem::path& file, const PuppetSpec& spec = {});

// Writes a PNG of 8-bit RGBA pixels, `pixel(x, y)` from the top-left corner.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::function<glm::u8vec4(int x, int y)>& pixel);

}  // namespace sl::test
