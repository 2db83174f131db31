/*
 * Folds the object tree into one running hash. Of walks the root objects of both scenes,
 * HashObject writes an object and then its children by recursion, and HashValue writes a single
 * field value. All of it ends in Fnv1a::Bytes, so the order of the calls is part of the result,
 * and reordering them changes the fingerprint. Tags and lengths go in between to keep neighbouring
 * items from running together.
 */
#include "platform/core/state_hash.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "platform/core/asset.h"
#include "platform/core/engine.h"

namespace sl {
namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  // Shifting the bytes out, lowest first, gives the same input whatever the machine's byte order:
  // 0x0102 feeds 02, 01 and six zeros.
  void U64(std::uint64_t v) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    Bytes(bytes, sizeof bytes);
  }
  void Tag(char tag) { Bytes(&tag, 1); }
  // The length goes first so that "ab", "c" and "a", "bc" feed different bytes.
  void Text(std::string_view text) {
    U64(text.size());
    Bytes(text.data(), text.size());
  }
  void Real(double d) {
    if (d == 0) d = 0;  // -0 reads as 0
    // NaN has many bit patterns, so one is chosen before the bits are hashed.
    if (std::isnan(d)) d = std::numeric_limits<double>::quiet_NaN();
    U64(std::bit_cast<std::uint64_t>(d));
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The variant's index goes first, so a true bool and an integer 1 differ. Reordering the
// alternatives of Value therefore changes fingerprints.
void HashValue(Fnv1a& h, const Value& v) {
  h.Tag(static_cast<char>(v.data.index()));
  struct Visitor {
    Fnv1a& h;
    void operator()(std::monostate) const {}
    void operator()(bool b) const { h.Tag(b ? 1 : 0); }
    void operator()(std::int64_t i) const { h.U64(static_cast<std::uint64_t>(i)); }
    void operator()(double d) const { h.Real(d); }
    void operator()(const std::string& s) const { h.Text(s); }
    void operator()(glm::vec2 v) const {
      for (int i = 0; i < 2; ++i) h.Real(v[i]);
    }
    void operator()(glm::vec3 v) const {
      for (int i = 0; i < 3; ++i) h.Real(v[i]);
    }
    void operator()(glm::vec4 v) const {
      for (int i = 0; i < 4; ++i) h.Real(v[i]);
    }
    void operator()(const ValueList& list) const {
      // The count keeps nested lists apart: [[1], 2] and [[1, 2]] hold the same numbers.
      h.U64(list.size());
      for (const Value& e : list) HashValue(h, e);
    }
    // A null link counts as an empty path.
    void operator()(EntityLink l) const { h.Text(l.entity ? l.entity->Path() : std::string()); }
    void operator()(ComponentLink l) const {
      if (!l.component) return h.Tag(0);
      h.Text(l.component->entity().Path());
      h.Text(l.component->GetClass().name);
    }
    void operator()(AssetLink l) const {
      if (!l.asset) return h.Tag(0);
      h.Text(l.asset->kind());
      h.Text(l.asset->name());
    }
  };
  std::visit(Visitor{h}, v.data);
}

void HashObject(Fnv1a& h, Entity& e) {
  h.Tag('O');
  h.Text(e.name());
  h.Text(e.tag());
  h.U64(static_cast<std::uint64_t>(e.layer()));
  h.Tag(e.activeSelf() ? 1 : 0);
  const Transform& t = e.transform();
  const glm::vec3 p = t.localPosition(), s = t.localScale();
  const glm::quat q = t.localRotation();
  for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h.Real(f);
  for (const auto& c : e.components()) {
    if (!c->alive()) continue;
    const ClassInfo& type = c->GetClass();
    h.Tag('C');
    h.Text(type.name);
    if (Behaviour* b = c->AsBehaviour()) h.Tag(b->enabled() ? 1 : 0);
    for (const FieldInfo* field : type.AllFields()) {
      h.Text(field->name);
      HashValue(h, field->get(*c));
    }
  }
  // Objects waiting for their destruction at the end of the frame are gone already.
  for (std::size_t i = 0; i < e.childCount(); ++i)
    if (!e.child(i)->destroyRequested()) HashObject(h, *e.child(i));
  // Closes the object after its children. Without it, B as a child of A would feed the same bytes
  // as B following A as a sibling.
  h.Tag('E');
}

}  // namespace

std::uint64_t StateHash::Of(Engine& engine) {
  Fnv1a h;
  h.Text(engine.activeScene().name());
  h.Real(engine.time().timeScale);
  for (Scene* scene : {&engine.activeScene(), &engine.keptObjects()}) {
    // Marks where each scene begins, so a root moving from the end of one to the start of the
    // other shows.
    h.Tag('S');
    for (const auto& root : scene->roots())
      if (!root->destroyRequested()) HashObject(h, *root);
  }
  return h.value();
}

std::string StateHash::ToText(std::uint64_t hash) {
  // Sixteen digits and the terminating null; short values are padded, so 255 gives
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace sl
