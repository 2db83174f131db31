#include "platform/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/core/entity.h"
#include "platform/render/pixel_image.h"
#include "platform/ui/control.h"
#include "platform/ui/text_fit.h"

namespace sl {

namespace {

// Samples across an area, at most this many along a side.
constexpr int kSamplesPerSide = 24;

// What is looked at: a text (its lines' ink) or a control (what it draws).
struct Subject {
  std::size_t first = 0;  // its first item in the list
  std::size_t last = 0;   // its last item
  const Entity* owner = nullptr;
  const CanvasItem* text = nullptr;  // null for a control
  ScreenRect bounds;
  std::vector<glm::vec2> samples;
};

bool Intersects(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Points over each area, its edges less the tolerance left out.
void AddSamples(const ScreenRect& area, std::vector<glm::vec2>& out) {
  const ScreenRect inner{area.min + kLayoutTolerance, area.max - kLayoutTolerance};
  if (inner.empty()) return;
  const glm::vec2 size = inner.size();
  const int nx = std::clamp(static_cast<int>(std::ceil(size.x)), 1, kSamplesPerSide);
  const int ny = std::clamp(static_cast<int>(std::ceil(size.y)), 1, kSamplesPerSide);
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x)
      out.push_back(inner.min + size * glm::vec2((static_cast<float>(x) + 0.5f) / nx,
                                                 (static_cast<float>(y) + 0.5f) / ny));
}

bool IsAbove(const Entity* above, const Entity* e) {
  for (const Entity* p = e ? e->parent() : nullptr; p; p = p->parent())
    if (p == above) return true;
  return false;
}

bool ShowsChildren(const Entity& e) {
  for (std::size_t i = 0; i < e.childCount(); ++i)
    if (e.child(i)->activeInHierarchy()) return true;
  return false;
}

// What `drawer` drew under `e` is e's own background: e's own object's, an
// object above it, or a plain picture (showing nothing under it) beside e or
// beside an object above it; the roots stand side by side.
bool IsOwnBackground(const Entity* drawer, const Entity* e) {
  if (!drawer || !e) return false;
  if (drawer == e || IsAbove(drawer, e)) return true;
  if (ShowsChildren(*drawer)) return false;
  return !drawer->parent() || IsAbove(drawer->parent(), e);
}

// The panel an object belongs to: the nearest object above it that draws
// something, or else its parent. A root draws no panel: everything of the
// screen is under the canvas, so a dialog over the menu would otherwise count
// as the menu's own panel and hide nothing.
const Entity* PanelOf(const Entity* e, const std::set<const Entity*>& drawers) {
  for (const Entity* p = e->parent(); p; p = p->parent())
    if (drawers.count(p)) return p;
  const Entity* parent = e->parent();
  return parent && parent->parent() ? parent : nullptr;
}

std::string PathOf(const Entity* e) {
  return e ? "\"" + e->Path() + "\"" : "(nothing)";
}

std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
  return buffer;
}

std::string Units(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  std::string s = buffer;
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

std::string At(glm::vec2 p) {
  return "(" + Number(p.x) + ", " + Number(p.y) + ")";
}

// A text as a fault names it: its object, and its words (the first few of a
// long one).
std::string Describe(const Subject& s) {
  if (!s.text) return PathOf(s.owner);
  std::string words = s.text->PlainText();
  for (char& c : words)
    if (c == '\n') c = ' ';
  constexpr std::size_t kShown = 16;  // characters
  std::size_t at = 0, count = 0;
  while (at < words.size() && count < kShown) {
    NextCodePoint(words, at);
    ++count;
  }
  if (at < words.size()) words = words.substr(0, at) + "...";
  return PathOf(s.owner) + " (text \"" + words + "\")";
}

bool HasInk(const CanvasItem& item) {
  if (item.color.a <= 0 || item.lines.empty()) return false;
  return std::any_of(item.runs.begin(), item.runs.end(), [](const TextRun& r) {
    return (!r.color || r.color->a > 0) && r.text.find_first_not_of(" \t\n") != std::string::npos;
  });
}

}  // namespace

const std::vector<unsigned char>& LayoutCheck::Coverage(const PixelImage& image) {
  auto it = coverage_.find(&image);
  if (it != coverage_.end()) return it->second;
  std::vector<unsigned char> alpha;
  if (image.art()) {
    const std::vector<std::uint8_t> rgba = image.art()->Paint(image.size());
    alpha.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
  } else if (image.file().empty()) {
    // A picture without pixels of its own is drawn as a plain panel.
    alpha.assign(static_cast<std::size_t>(image.width()) * image.height(), 255);
  }
  return coverage_.emplace(&image, std::move(alpha)).first->second;
}

float LayoutCheck::AlphaAt(const CanvasItem& item, glm::vec2 p) {
  if (item.kind == CanvasItem::Kind::kText) {
    for (const ScreenRect& line : item.lines)
      if (line.Contains(p)) return 1;
    return 0;
  }
  const ScreenRect& r = item.rect;
  if (!r.Contains(p)) return 0;
  float alpha = item.color.a;
  if (!item.image || alpha < kCoveringAlpha) return alpha;
  const std::vector<unsigned char>& coverage = Coverage(*item.image);
  if (coverage.empty()) return alpha;
  const glm::vec2 f = (p - r.min) / r.size();
  const float u = item.uv.x + f.x * (item.uv.z - item.uv.x);
  const float v = item.uv.y + f.y * (item.uv.w - item.uv.y);
  const int w = item.image->width(), h = item.image->height();
  const int col = std::clamp(static_cast<int>(u * static_cast<float>(w)), 0, w - 1);
  const int row = std::clamp(static_cast<int>((1 - v) * static_cast<float>(h)), 0, h - 1);
  return alpha * static_cast<float>(coverage[static_cast<std::size_t>(row) * w + col]) / 255;
}

namespace {

// Whether `top` covers every sample of `below`'s rectangle.
template <typename Covers>
bool Hides(const CanvasItem& top, const CanvasItem& below, const Covers& covers) {
  if (top.kind == CanvasItem::Kind::kText) return false;
  std::vector<glm::vec2> samples;
  AddSamples(below.rect, samples);
  return !samples.empty() &&
         std::all_of(samples.begin(), samples.end(), [&](glm::vec2 p) { return covers(top, p); });
}

}  // namespace

std::optional<std::string> LayoutCheck::FirstFault(const CanvasDrawList& list) {
  const std::vector<CanvasItem>& items = list.items;
  const auto covers = [&](const CanvasItem& item, glm::vec2 p) {
    return item.kind == CanvasItem::Kind::kText ? AlphaAt(item, p) > 0
                                                : AlphaAt(item, p) >= kCoveringAlpha;
  };
  // An item that can cover anything: a text with ink, a quad opaque enough.
  const auto can_cover = [&](const CanvasItem& item) {
    return item.kind == CanvasItem::Kind::kText ? HasInk(item) : item.color.a >= kCoveringAlpha;
  };

  std::set<const Entity*> drawers;
  for (const CanvasItem& item : items) drawers.insert(item.owner);

  // The texts and the controls, in drawing order.
  std::vector<Subject> subjects;
  std::map<const Entity*, std::size_t> controls;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CanvasItem& item = items[i];
    if (!item.owner) continue;
    if (item.kind == CanvasItem::Kind::kText) {
      if (!item.fitted || !HasInk(item)) continue;
      Subject s{i, i, item.owner, &item, item.lines.front(), {}};
      for (const ScreenRect& line : item.lines) {
        s.bounds = Union(s.bounds, line);
        AddSamples(line, s.samples);
      }
      subjects.push_back(std::move(s));
      continue;
    }
    const Control* control = item.owner->GetComponent<Control>();
    if (!control || !control->enabled() || item.color.a < kCoveringAlpha) continue;
    auto [at, added] = controls.emplace(item.owner, subjects.size());
    if (added) {
      subjects.push_back(Subject{i, i, item.owner, nullptr, item.rect, {}});
    } else {
      subjects[at->second].bounds = Union(subjects[at->second].bounds, item.rect);
    }
  }
  // A control's last item is the last its object drew (its own label too).
  for (std::size_t i = 0; i < items.size(); ++i)
    if (auto it = controls.find(items[i].owner); it != controls.end())
      subjects[it->second].last = std::max(subjects[it->second].last, i);
  for (Subject& s : subjects)
    if (!s.text) AddSamples(s.bounds, s.samples);
  // Each item starts one subject at most, so the order is whole.
  std::sort(subjects.begin(), subjects.end(),
            [](const Subject& a, const Subject& b) { return a.first < b.first; });

  for (const Subject& s : subjects) {
    if (s.samples.empty()) continue;
    // What is drawn over it and under it, where it lies.
    std::vector<std::size_t> over, under;
    for (std::size_t j = 0; j < items.size(); ++j) {
      if ((j > s.first && j <= s.last) || j == s.first) continue;
      if (!can_cover(items[j]) || !Intersects(items[j].rect, s.bounds)) continue;
      (j > s.last ? over : under).push_back(j);
    }
    // What others draw after it; what its own object or the objects under
    // it draw there is part of it.
    std::vector<std::size_t> others, hiding;
    const Entity* panel = PanelOf(s.owner, drawers);
    for (std::size_t j : over) {
      const Entity* by = items[j].owner;
      if (by == s.owner || IsAbove(s.owner, by)) continue;
      others.push_back(j);
      if (!panel || (by != panel && !IsAbove(panel, by))) hiding.push_back(j);
    }
    // Hidden whole by another panel over it (a dialog over the menu): not
    // shown. What its own panel draws over it hides it no less, but that is
    // a fault, found below.
    const bool hidden =
        !hiding.empty() && std::all_of(s.samples.begin(), s.samples.end(), [&](glm::vec2 p) {
          for (std::size_t j : hiding)
            if (covers(items[j], p)) return true;
          return false;
        });
    if (hidden) continue;

    if (s.text) {
      const CanvasItem& t = *s.text;
      int smallest = 0;
      for (const TextRun& r : t.runs)
        if (r.text.find_first_not_of(" \t\n") != std::string::npos) {
          const int pixels = RunPixels(r, t.textSize);
          smallest = smallest == 0 ? pixels : std::min(smallest, pixels);
        }
      const float units = static_cast<float>(smallest) / scale_;
      if (units < kMinTextSize - 0.05f)
        return Describe(s) + " is drawn " + Units(units) + " units high, under the readable " +
               Units(kMinTextSize);
      const glm::vec2 size = t.rect.size();
      const glm::vec2 room{size.x - 2 * t.margin, t.wrap ? size.y * (1 - 2 * kTextMargin) : size.y};
      if (t.block.x > room.x + 1 || t.block.y > room.y + 1)
        return Describe(s) + " does not fit its rectangle: its lines need " + Number(t.block.x) +
               " x " + Number(t.block.y) + " pixels at " + Units(units) + " units, it has " +
               Number(room.x) + " x " + Number(room.y);
      for (std::size_t j : others) {
        const Entity* by = items[j].owner;
        for (glm::vec2 p : s.samples)
          if (covers(items[j], p))
            return Describe(s) + " is covered by " + PathOf(by) + " at " + At(p);
      }
    }

    // What it lies on, from the top down, until its own background hides
    // the rest.
    std::vector<bool> open(s.samples.size(), true);
    std::size_t left = s.samples.size();
    for (auto j = under.rbegin(); j != under.rend() && left > 0; ++j) {
      const CanvasItem& below = items[*j];
      // What its backing hides whole (the menu under a dialog's backdrop)
      // is not shown, so it is not lain on; the same rule as above, seen from
      // the panel's side.
      if (Hides(items[s.first], below, covers)) continue;
      const bool own = IsOwnBackground(below.owner, s.owner);
      for (std::size_t k = 0; k < s.samples.size(); ++k) {
        if (!open[k] || !covers(below, s.samples[k])) continue;
        if (!own)
          return Describe(s) + " lies on " + PathOf(below.owner) + " at " + At(s.samples[k]) +
                 ", which is not its own panel";
        open[k] = false;
        --left;
      }
    }
  }
  return std::nullopt;
}

}  // namespace sl
