/*
 * Turns a JSON description into samples. FromJson checks each setting and throws on the first
 * wrong one, so Render can work without checking again. Render computes most voices sample by
 * sample from noise, oscillators and decaying envelopes, while jingle and music add overlapping
 * notes into the buffer. Normalise comes last and scales the loudest sample to the gain, so the
 * levels inside a voice matter only relative to each other. Noise and filter state is local to a
 * render, so repeated renders do not affect one another.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sl {

namespace {

using Voice = ClipSynth::Voice;
constexpr double kTau = 2 * std::numbers::pi;
constexpr std::array<Voice, 9> kVoices = {Voice::kShot,  Voice::kExplosion, Voice::kClick,
                                          Voice::kCoin,  Voice::kStep,      Voice::kWhoosh,
                                          Voice::kGroan, Voice::kJingle,    Voice::kMusic};

double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// A small, fast generator, so the same seed makes the same sound everywhere.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1 to 1: the largest value, 4294967295, divided by 2147483647.5
    // is 2, giving 1.
    return static_cast<double>(state_) / 2147483647.5 - 1;
  }

 private:
  std::uint32_t state_;
};

// A one-pole low-pass filter.
class LowPass {
 public:
  double Run(double x, double cutoff, int rate) {
    // The share of the gap to the input closed per sample. At cutoff 500 and rate 44100 it is
    // about 0.069, so fast swings are smoothed away. y_ carries over between samples, so each
    // filtered signal needs its own LowPass.
    const double a = 1 - std::exp(-kTau * cutoff / rate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  double y_ = 0;
};

// Phase counts whole cycles, not radians: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
double Tri(double phase) {
  const double p = phase - std::floor(phase);
  return 4 * std::abs(p - 0.5) - 1;
}

double Square(double phase) {
  return phase - std::floor(phase) < 0.5 ? 1 : -1;
}

// Ends the sound within the clip: a short fade at the very end.
double Tail(double t, double length) {
  // The fade covers the last 10 ms, so 5 ms before the end the factor is 0.5. Without it a sound
  // cut off mid-swing would click.
  return std::clamp((length - t) / 0.01, 0.0, 1.0);
}

void Normalise(std::vector<float>& out, double gain) {
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  // Silence has no peak to scale by, and dividing by it would fill the buffer with invalid
  // numbers.
  if (peak <= 0) return;
  const float k = static_cast<float>(gain) / peak;
  for (float& s : out) s *= k;
}

double Field(const nlohmann::json& props, const char* key, double fallback, double min, double max,
             bool min_open) {
  auto it = props.find(key);
  if (it == props.end()) return fallback;
  // The type test comes first and short-circuits, so a string gets the message below instead of
  // the JSON library's own conversion error.
  const bool ok = it->is_number() &&
                  (min_open ? it->get<double>() > min : it->get<double>() >= min) &&
                  it->get<double>() <= max;
  auto text = [](double v) {
    // Whole bounds print without a decimal part, so the message says 16 and not 16.0.
    return v == std::floor(v) ? std::to_string(static_cast<long long>(v))
                              : nlohmann::json(v).dump();
  };
  if (!ok)
    throw std::runtime_error(
        std::string("synth.") + key + ": a number " +
        (min_open ? "more than " + text(min) + " and at most " : "from " + text(min) + " to ") +
        text(max) + ", got " + it->dump());
  return it->get<double>();
}

}  // namespace

std::string_view ClipSynth::VoiceName(Voice voice) {
  switch (voice) {
    case Voice::kShot:
      return "shot";
    case Voice::kExplosion:
      return "explosion";
    case Voice::kClick:
      return "click";
    case Voice::kCoin:
      return "coin";
    case Voice::kStep:
      return "step";
    case Voice::kWhoosh:
      return "whoosh";
    case Voice::kGroan:
      return "groan";
    case Voice::kJingle:
      return "jingle";
    case Voice::kMusic:
      return "music";
  }
  return "?";
}

ClipSynth ClipSynth::FromJson(const nlohmann::json& props) {
  if (!props.is_object())
    throw std::runtime_error("synth: expected an object, got " + props.dump());
  static const char* const kKeys[] = {"voice", "pitch", "gain", "seed", "notes", "tempo", "scale"};
  // Unknown keys are refused because a misspelt setting would otherwise silently fall back to its
  // default.
  for (auto it = props.begin(); it != props.end(); ++it)
    if (std::none_of(std::begin(kKeys), std::end(kKeys),
                     [&](const char* k) { return it.key() == k; }))
      throw std::runtime_error("synth." + it.key() +
                               ": unknown key (expected one of: voice, pitch, gain, seed, notes, "
                               "tempo, scale)");
  ClipSynth synth;
  auto voice = props.find("voice");
  bool known = false;
  if (voice != props.end() && voice->is_string())
    for (Voice v : kVoices)
      if (voice->get_ref<const std::string&>() == VoiceName(v)) {
        synth.voice_ = v;
        known = true;
      }
  if (!known)
    throw std::runtime_error(
        "synth.voice: one of shot, explosion, click, coin, step, whoosh, groan, jingle, music" +
        (voice == props.end() ? std::string() : ", got " + voice->dump()));
  synth.pitch_ = Field(props, "pitch", 1, 0, 16, true);
  synth.gain_ = Field(props, "gain", 0.8, 0, 1, false);
  synth.tempo_ = Field(props, "tempo", 100, 40, 240, false);
  if (auto seed = props.find("seed"); seed != props.end()) {
    // A parsed 3 counts as unsigned, while -1 and 3.0 do not. The range is tested at 64 bits,
    // since 4294967296 would wrap to 0 when narrowed.
    if (!seed->is_number_unsigned() || seed->get<std::uint64_t>() > 0xFFFFFFFFu)
      throw std::runtime_error("synth.seed: a whole number of at least 0, got " + seed->dump());
    synth.seed_ = seed->get<std::uint32_t>();
  }
  if (auto scale = props.find("scale"); scale != props.end()) {
    if (*scale != "major" && *scale != "minor")
      throw std::runtime_error("synth.scale: \"major\" or \"minor\", got " + scale->dump());
    synth.minor_ = *scale == "minor";
  }
  if (auto notes = props.find("notes"); notes != props.end()) {
    if (!notes->is_array() || notes->empty())
      throw std::runtime_error("synth.notes: a list of MIDI note numbers, got " + notes->dump());
    for (const auto& n : *notes) {
      if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() > 127)
        throw std::runtime_error("synth.notes: MIDI note numbers are 0 to 127, got " + n.dump());
      synth.notes_.push_back(n.get<int>());
    }
  }
  // Tested after the notes are read, and needed because Render divides by their number.
  if (synth.voice_ == Voice::kJingle && synth.notes_.empty())
    throw std::runtime_error("synth.notes: a jingle needs its notes");
  return synth;
}

std::vector<float> ClipSynth::Render(double length, int rate) const {
  const std::size_t count = static_cast<std::size_t>(std::llround(length * rate));
  std::vector<float> out(count, 0.0f);
  Noise noise(seed_);
  LowPass lp, lp2;
  const double p = pitch_;
  // Counted in cycles and advanced by frequency / rate at each sample, so a gliding pitch stays
  // continuous. Multiplying the current frequency by t instead would bend the glide.
  double phase = 0;
  for (std::size_t i = 0; i < count && voice_ != Voice::kMusic && voice_ != Voice::kJingle; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = 0;
    switch (voice_) {
      case Voice::kShot: {
        const double crack = noise.Next() * std::exp(-t / 0.035);
        const double body = lp.Run(noise.Next(), 1800 * p, rate) * std::exp(-t / 0.12);
        // At pitch 1 the thump starts at 185 Hz and sinks towards 45 Hz within a fraction of a
        // second.
        phase += (140 * p * std::exp(-t / 0.05) + 45 * p) / rate;
        s = 0.55 * crack + 0.9 * body + 0.7 * std::sin(kTau * phase) * std::exp(-t / 0.09);
        break;
      }
      case Voice::kExplosion: {
        const double rumble = lp.Run(noise.Next(), 300 * p + 900 * p * std::exp(-t / 0.15), rate);
        phase += 38 * p / rate;
        // A 10 ms rise, then a decay tied to the clip's length: at the end it has fallen to
        // exp(-3.5), about 3 percent, however long the clip is.
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / (length / 3.5));
        s = env * (1.6 * rumble + 0.5 * std::sin(kTau * phase)) +
            0.3 * noise.Next() * std::exp(-t / 0.05);
        break;
      }
      case Voice::kClick:
        phase += 1200 * p / rate;
        s = std::sin(kTau * phase) * std::exp(-t / 0.025) +
            0.2 * noise.Next() * std::exp(-t / 0.004);
        break;
      case Voice::kCoin: {
        const double f = t < 0.07 ? 988 : 1319;
        phase += f * p / rate;
        // The envelope restarts at 0.07 s, so the second note strikes at full level instead of
        // continuing the first one's decay.
        s = 0.6 * Square(phase) *
            std::exp(-(t < 0.07 ? t : t - 0.07) / (t < 0.07 ? 0.2 : length / 3));
        break;
      }
      case Voice::kStep:
        s = lp.Run(noise.Next(), 500 * p, rate) * std::exp(-t / 0.05) * std::min(1.0, t / 0.004);
        break;
      case Voice::kWhoosh: {
        const double x = t / length;
        // The swell peaks at about 45 percent of the clip and is back to nothing at about 91
        // percent, because x * 1.1 is capped at 1.
        const double env = std::sin(std::numbers::pi * std::min(1.0, x * 1.1));
        s = env * (lp.Run(noise.Next(), 400 * p + 2400 * p * x, rate) -
                   0.5 * lp2.Run(noise.Next(), 200 * p, rate));
        break;
      }
      case Voice::kGroan: {
        // Slides from 220 Hz to 110 Hz over the clip at pitch 1, wavering by 3 percent six times a
        // second.
        const double f = (220 - 110 * t / length) * p * (1 + 0.03 * std::sin(kTau * 6 * t));
        phase += f / rate;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        s = lp.Run(saw, 900 * p, rate) * std::min(1.0, t / 0.03) * std::exp(-t / (length / 2.5));
        break;
      }
      case Voice::kJingle:
      case Voice::kMusic:
        break;
    }
    out[i] = static_cast<float>(s * Tail(t, length));
  }
  if (voice_ == Voice::kJingle) {
    // The notes start within the first 70 percent. With four notes in 1 s they are 0.175 s apart,
    // and the last starts at 0.525 s and rings for the remaining 0.475 s. Earlier notes ring for
    // one and a half steps, overlapping the next.
    const double step = length * 0.7 / static_cast<double>(notes_.size());
    for (std::size_t n = 0; n < notes_.size(); ++n) {
      const double start = step * static_cast<double>(n);
      const bool last = n + 1 == notes_.size();
      const double ring = last ? length - start : step * 1.5;
      const double f = MidiHz(notes_[n]) * p;
      const auto first = static_cast<std::size_t>(start * rate);
      for (std::size_t i = first; i < count && static_cast<double>(i) / rate < start + ring; ++i) {
        const double t = static_cast<double>(i) / rate - start;
        const double env = std::min(1.0, t / 0.005) * std::exp(-t / (last ? ring / 3 : step / 1.5));
        // The fade follows the time in the clip, not in the note, so it affects only what sounds
        // in the final 10 ms.
        out[i] += static_cast<float>(env * (0.6 * Tri(f * t) + 0.4 * std::sin(kTau * 2 * f * t)) *
                                     Tail(static_cast<double>(i) / rate, length));
      }
    }
  }
  if (voice_ == Voice::kMusic) RenderMusic(out, length, rate);
  Normalise(out, gain_);
  return out;
}

void ClipSynth::RenderMusic(std::vector<float>& out, double length, int rate) const {
  // Whole bars of four beats fill the clip, so the loop's end meets its start;
  // every note ends within its bar, so nothing rings across the seam.
  const double bars = std::max(1.0, std::round(length * tempo_ / 60 / 4));
  const double beat = length / (bars * 4);
  // Chord roots as steps of the scale, four bars a phrase.
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  static constexpr int kMajorRoots[] = {0, 4, 5, 3};  // I V vi IV
  static constexpr int kMinorRoots[] = {0, 5, 2, 6};  // i VI III VII
  const int* scale = minor_ ? kMinor : kMajor;
  const int* roots = minor_ ? kMinorRoots : kMajorRoots;
  // The seed raises the key by 0 to 6 semitones. Pitch becomes semitones too, so 2 adds 12, an
  // octave.
  const double key = 45 + static_cast<double>(seed_ % 7) + 12 * std::log2(pitch_);
  Noise noise(seed_ + 1);
  // Seven scale steps make an octave: in major, step 9 is 12 + 4 = 16 semitones above the key.
  auto degree = [&](int d) { return 12 * (d / 7) + scale[d % 7]; };
  auto note = [&](double start, double dur, double midi, double level, int wave) {
    const double f = MidiHz(midi);
    const auto first = static_cast<std::size_t>(start * rate);
    const auto last = std::min(out.size(), static_cast<std::size_t>((start + dur) * rate));
    // Minutes of music are made at load: the decay and the sine step by
    // multiplication rather than a call per sample.
    const double decay = std::exp(-2.0 / (dur * rate));
    const double step = kTau * f / rate;
    // The first sample rarely falls exactly on start, so the decay and the sine begin from the
    // offset between the two.
    double fall = std::exp(-2.0 * (static_cast<double>(first) / rate - start) / dur);
    double s = std::sin(step * (static_cast<double>(first) - start * rate));
    double c = std::cos(step * (static_cast<double>(first) - start * rate));
    const double ds = std::sin(step), dc = std::cos(step);
    for (std::size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i) / rate - start;
      // A 10 ms rise and a 20 ms release bring the note to silence by its end, so neighbouring
      // notes join without clicks.
      const double env = std::min(1.0, t / 0.01) * std::min(1.0, (dur - t) / 0.02) * fall;
      const double w = wave == 0 ? s : wave == 1 ? Tri(f * t) : 0.5 * Square(f * t);
      out[i] += static_cast<float>(level * env * w);
      fall *= decay;
      // Rotates the sine and cosine pair by one step using the angle-sum formulas. The new sine is
      // held back because the cosine's update needs the old one.
      const double next = s * dc + c * ds;
      c = c * dc - s * ds;
      s = next;
    }
  };
  const int total_bars = static_cast<int>(bars);
  for (int bar = 0; bar < total_bars; ++bar) {
    const double bar_start = bar * 4 * beat;
    const int root = roots[bar % 4];
    // The bass on each beat, the chord held over the bar, an arpeggio in eighths.
    for (int b = 0; b < 4; ++b)
      note(bar_start + b * beat, beat * 0.9, key - 12 + degree(root), 0.5, 1);
    // Every other scale step from the root makes a triad: in major, root 4 gives steps 4, 6 and 8,
    // or 7, 11 and 14 semitones.
    for (int c = 0; c < 3; ++c)
      note(bar_start, 4 * beat * 0.98, key + degree(root + 2 * c), 0.12, 0);
    for (int e = 0; e < 8; ++e) {
      const int pick = (static_cast<int>(seed_) + e * 3 + bar) % 4;
      // Picks 0 to 2 are the chord's three notes, and 3 is its root an octave up.
      const int d = root + (pick == 3 ? 7 : 2 * pick);
      note(bar_start + e * beat / 2, beat / 2 * 0.9, key + 12 + degree(d), 0.18,
           e % 2 == 0 ? 0 : 2);
    }
    // A tick of noise on the off-beats.
    for (int b = 0; b < 4; ++b) {
      const auto first = static_cast<std::size_t>((bar_start + (b + 0.5) * beat) * rate);
      for (std::size_t i = first;
           i < out.size() && i < first + static_cast<std::size_t>(0.03 * rate); ++i)
        out[i] += static_cast<float>(0.08 * noise.Next() *
                                     std::exp(-static_cast<double>(i - first) / rate / 0.01));
    }
  }
}

}  // namespace sl
