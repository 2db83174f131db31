// The shipped models and textures are exactly what tools/art writes, and
// what it writes keeps the art contract: the budgets (64 joints, textures
// of powers of two up to 1024), every clip at its length, the muzzles where
// the guns are, skin weights that add to one, every primitive complete.

#include <tiny_gltf.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// Runs the art generator once into a temporary directory, then checks its output in two ways: byte
// for byte against the shipped content, and model by model against tables of expected slots, clips
// and muzzles. The fixture owns the directory and the exit code, and every test reads the files
// through it. GLB files are parsed by tinygltf with image decoding switched off, and accessor data
// is unpacked into plain floats before it is checked. Textures are judged from the bytes of their
// PNG header alone.
const fs::path kContent = STRIKELINE_CONTENT_DIR;

// The generator's output, made once for the whole program.
class ArtPipeline : public ::testing::Test {
 protected:
  // gtest calls this once before the suite's first test, and std::system blocks until the
  // generator exits, so the tests find finished files. Error output goes to a file in the same
  // directory, which SetUp prints if the run failed.
  static void SetUpTestSuite() {
    out_ = new TempDir();
    const std::string command = std::string("'") + STRIKELINE_ART_BINARY + "' '" +
                                out_->path().string() + "' 2>'" +
                                (out_->path() / "errors.txt").string() + "'";
    exit_code_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    delete out_;
    out_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so a failed generator run is
    // reported with its own messages rather than as missing files.
    ASSERT_EQ(exit_code_, 0) << ReadBytes(out_->path() / "errors.txt");
  }
  static fs::path Out() { return out_->path(); }

  // Static because gtest builds a new fixture object for each test, while the directory has to
  // outlive them all.
  static TempDir* out_;
  static int exit_code_;
};
TempDir* ArtPipeline::out_ = nullptr;
// Starts non-zero, so only a generator run that returned 0 lets a test proceed.
int ArtPipeline::exit_code_ = -1;

// Maps file name to whole contents, without descending into subdirectories. A directory that does
// not exist gives an empty map, so callers for whom that matters must check for it.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = ReadBytes(e.path());
  return out;
}

TEST_F(ArtPipeline, ShippedFilesAreExactlyWhatTheGeneratorWrites) {
  for (const char* kind : {"models", "textures"}) {
    const auto made = Files(Out() / kind), shipped = Files(kContent / kind);
    // Without this, a generator that wrote nothing would leave the first loop with nothing to
    // compare.
    ASSERT_FALSE(made.empty()) << kind;
    for (const auto& [name, bytes] : made) {
      auto it = shipped.find(name);
      // The bytes are compared inside EXPECT_TRUE, so a mismatch prints the message and not two
      // binary files.
      if (it == shipped.end())
        ADD_FAILURE() << "content/" << kind << "/" << name << " is missing: run tools/art/build";
      else
        EXPECT_TRUE(it->second == bytes)
            << "content/" << kind << "/" << name << " differs from what tools/art writes: run tools/art/build";
    }
    for (const auto& [name, bytes] : shipped)
      EXPECT_TRUE(made.count(name)) << "content/" << kind << "/" << name
                                    << " is not made by tools/art: remove it or add its source";
  }
}

// ---- What the contract asks of each model ----

struct Expected {
  const char* model;
  // Order matters: the position in this list is the material index, and the primitive index too.
  std::vector<const char*> slots;
  std::map<std::string, float> clips;  // name -> length in seconds
  bool muzzle;
};

// Length of a fire clip: nine tenths of the time between shots, capped at 0.4 s. A rate of 10
// gives 0.09 s and 4 gives 0.225 s; a rate of 2 would give 0.45 s and is capped.
float Fire(float rate) { return std::min(0.9f / rate, 0.4f); }

// A reload of 0 means the model has no reload clip at all. Because the clip counts are compared
// later, a reload clip in such a model fails the test.
std::map<std::string, float> FirstPerson(float fire, float reload) {
  std::map<std::string, float> c{{"draw", 0.25f}, {"idle", 2.0f}, {"fire", fire}};
  if (reload > 0) c["reload"] = reload;
  return c;
}

const std::vector<const char*> kFpSlots{"Sleeve", "Glove", "Metal", "Furniture", "Detail"};

const std::vector<Expected> kModels{
    {"soldier", {"Uniform", "Helmet", "Skin", "Gear", "Gun"},
     {{"idle", 1.0f}, {"walk", 1.0f}, {"run", 0.8f}, {"aim", 1.0f}, {"shoot", 0.6f}, {"hit", 0.4f},
      {"attack", 0.8f}, {"death", 1.2f}},
     true},
    {"robo_boss", {"Body", "Trim", "Glow", "Gun"},
     {{"idle", 1.0f}, {"walk", 1.5f}, {"run", 1.0f}, {"aim", 1.0f}, {"shoot", 0.6f}, {"hit", 0.4f},
      {"die", 1.0f}},
     true},
    {"walking_boss", {"Body", "Armor", "Glow", "Gun"},
     {{"walk", 1.2f}, {"fire", 0.8f}, {"idle", 1.0f}, {"hit", 0.4f}, {"death", 1.5f}},
     true},
    // fireRate and reloadTime from content/templates/LevelPlayer.json; the
    // knife has the weapon's default rate of 10 a second.
    {"fp_knife", kFpSlots, FirstPerson(Fire(10), 0), true},
    {"fp_pistol", kFpSlots, FirstPerson(Fire(4), 1.2f), true},
    {"fp_shotgun", kFpSlots, FirstPerson(Fire(1.5f), 2.0f), true},
    {"fp_assault_rifle", kFpSlots, FirstPerson(Fire(10), 1.8f), true},
    {"fp_mp5", kFpSlots, FirstPerson(Fire(12), 1.5f), true},
    {"fp_hand_grenade", kFpSlots, FirstPerson(0.4f, 0), true},
    {"fp_ad_shotgun", kFpSlots, FirstPerson(Fire(2), 2.0f), true},
    {"fp_heavy_machine_gun", kFpSlots, FirstPerson(Fire(14), 3.0f), true},
    {"fp_gatling_gun", kFpSlots, FirstPerson(Fire(20), 4.0f), true},
    {"fp_assault_sniper", kFpSlots, FirstPerson(Fire(2), 2.5f), true},
    {"fp_grenade_launcher", kFpSlots, FirstPerson(Fire(1), 2.0f), true},
    {"container", {"Paint", "Metal"}, {}, false},
};

// Names only. A prop without a row in kModels gets the general checks and must have no animations;
// container is in both lists, so its slots are checked as well.
const std::vector<const char*> kProps{
    "container", "crate",  "ammo_crate", "tank",    "turret",  "fence",    "barrier", "building",
    "pool_ladder", "water", "tree_pine", "tree_broad", "rock", "log",     "cabin",   "lounger",
    "umbrella",  "bomb",   "door",       "key",     "barrel",  "generator"};

// Returning true tells tinygltf the image was handled, so no pixels are decoded. The tests need
// only each image's uri and bufferView.
bool NoImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
              int, void*) {
  return true;
}

tinygltf::Model LoadGlb(const fs::path& file) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(NoImages, nullptr);
  tinygltf::Model m;
  std::string err, warn;
  // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(loader.LoadBinaryFromFile(&m, &err, &warn, file.string())) << file << ": " << err;
  return m;
}

// Unpacks an accessor into a tightly packed array: three VEC4 elements become 12 floats, element i
// starting at 4 * i. The accessor must hold 32-bit floats, as the component type is not consulted.
std::vector<float> Floats(const tinygltf::Model& m, int accessor) {
  const tinygltf::Accessor& a = m.accessors.at(size_t(accessor));
  const tinygltf::BufferView& v = m.bufferViews.at(size_t(a.bufferView));
  const int width = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  std::vector<float> out(a.count * size_t(width));
  const unsigned char* p = m.buffers.at(size_t(v.buffer)).data.data() + v.byteOffset + a.byteOffset;
  // In glTF a missing stride means the elements are packed, so the step is then the element's own
  // size. With a stride of 32, element 2 is read 64 bytes in.
  const std::size_t stride = v.byteStride ? v.byteStride : sizeof(float) * size_t(width);
  for (std::size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * size_t(width)], p + i * stride, sizeof(float) * size_t(width));
  return out;
}

TEST_F(ArtPipeline, EveryModelTheContractNamesIsWritten) {
  std::set<std::string> want;
  for (const Expected& e : kModels) want.insert(std::string(e.model) + ".glb");
  for (const char* p : kProps) want.insert(std::string(p) + ".glb");
  std::set<std::string> made;
  for (const auto& [name, bytes] : Files(Out() / "models")) made.insert(name);
  // Set equality works both ways: a missing model fails, and so does an extra file of any kind in
  // the directory.
  EXPECT_EQ(made, want);
}

TEST_F(ArtPipeline, ModelsKeepTheContract) {
  std::map<std::string, const Expected*> expected;
  for (const Expected& e : kModels) expected[e.model] = &e;
  for (const auto& entry : fs::directory_iterator(Out() / "models")) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const tinygltf::Model m = LoadGlb(entry.path());
    // Every primitive is complete, with a material; no image is embedded.
    for (const tinygltf::Mesh& mesh : m.meshes)
      for (const tinygltf::Primitive& p : mesh.primitives) {
        for (const char* attr : {"POSITION", "NORMAL", "TEXCOORD_0"}) EXPECT_TRUE(p.attributes.count(attr)) << attr;
        // tinygltf leaves indices and material at -1 when the file does not give them.
        EXPECT_GE(p.indices, 0);
        EXPECT_GE(p.material, 0);
      }
    for (const tinygltf::Image& img : m.images) {
      EXPECT_EQ(img.bufferView, -1);
      // rfind with position 0 can match only at the start, so this is a prefix test. The next
      // check resolves the uri from the models directory, which leads to the textures of the same
      // run.
      EXPECT_EQ(img.uri.rfind("../textures/", 0), 0u) << img.uri;
      EXPECT_TRUE(fs::exists(Out() / "models" / img.uri)) << img.uri;
    }
    // At most 64 joints; skinned vertices' weights add to one.
    ASSERT_LE(m.skins.size(), 1u);
    if (!m.skins.empty()) {
      EXPECT_LE(m.skins[0].joints.size(), 64u);
      for (const tinygltf::Primitive& p : m.meshes.at(0).primitives) {
        ASSERT_TRUE(p.attributes.count("WEIGHTS_0") && p.attributes.count("JOINTS_0"));
        const std::vector<float> w = Floats(m, p.attributes.at("WEIGHTS_0"));
        // Counted first and reported once per primitive, so a badly weighted mesh does not print a
        // failure for every vertex.
        int bad = 0;
        for (std::size_t i = 0; i + 3 < w.size(); i += 4)
          if (std::abs(w[i] + w[i + 1] + w[i + 2] + w[i + 3] - 1) > 1e-5f) ++bad;
        EXPECT_EQ(bad, 0) << "vertices whose weights do not add to 1";
      }
    }
    bool muzzle = false;
    for (const tinygltf::Node& n : m.nodes) muzzle |= n.name == "Muzzle";
    auto it = expected.find(name);
    if (it == expected.end()) {
      EXPECT_TRUE(m.animations.empty()) << "a prop is static";
      continue;
    }
    const Expected& e = *it->second;
    EXPECT_EQ(muzzle, e.muzzle) << "the Muzzle node";
    // Slot n is material n, by name.
    ASSERT_EQ(m.materials.size(), e.slots.size());
    for (std::size_t s = 0; s < e.slots.size(); ++s) EXPECT_EQ(m.materials[s].name, e.slots[s]);
    ASSERT_EQ(m.meshes.size(), 1u);
    for (std::size_t s = 0; s < m.meshes[0].primitives.size(); ++s)
      EXPECT_EQ(m.meshes[0].primitives[s].material, int(s));
    // Each clip at its length: the last key, the input's max.
    std::map<std::string, float> clips;
    for (const tinygltf::Animation& a : m.animations) {
      float length = 0;
      for (const tinygltf::AnimationSampler& s : a.samplers) {
        const std::vector<float> t = Floats(m, s.input);
        ASSERT_FALSE(t.empty());
        // Samplers may end at different times, and the latest one sets the clip's length: ends at
        // 0.8 and 1.2 s give 1.2. The last key is the greatest because glTF requires key times to
        // increase.
        length = std::max(length, t.back());
        EXPECT_EQ(m.accessors.at(size_t(s.input)).maxValues.at(0), double(t.back()));
        EXPECT_EQ(s.interpolation, "LINEAR");
      }
      clips[a.name] = length;
    }
    // Equal counts, together with every expected name being found below, rule out unexpected
    // clips.
    ASSERT_EQ(clips.size(), e.clips.size());
    for (const auto& [clip, length] : e.clips) {
      ASSERT_TRUE(clips.count(clip)) << clip;
      EXPECT_NEAR(clips[clip], length, 1e-5f) << clip;
    }
  }
}

TEST_F(ArtPipeline, TexturesArePowersOfTwoAtMost1024) {
  for (const auto& [name, bytes] : Files(Out() / "textures")) {
    SCOPED_TRACE(name);
    // 24 bytes reach the end of the height: an 8-byte signature, the header chunk's length and
    // type of 4 bytes each, then width at 16 and height at 20.
    ASSERT_GE(bytes.size(), 24u);
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    // PNG stores integers with the high byte first. Each char goes through uint8 so that bytes of
    // 0x80 and above are not sign-extended; 00 00 04 00 reads as 1024.
    auto be32 = [&](std::size_t at) {
      return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
             (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0, while 768 & 767 is
    // 512. Zero would pass that test too, hence the separate check.
    EXPECT_TRUE(w && (w & (w - 1)) == 0 && w <= 1024) << w;
    EXPECT_TRUE(h && (h & (h - 1)) == 0 && h <= 1024) << h;
  }
}

}  // namespace
}  // namespace sl::test
