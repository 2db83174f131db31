/*
 * Plays clips through SDL_mixer, driven by the events submitted for each source. A clip is first
 * turned into stereo 16-bit frames, from a synth, a file or silence, and then into chunks
 * resampled for the pitch wanted. A source has at most one main play and a list of one-shots, each
 * tied to a mixer channel. Chunks point into sample vectors held here, so a channel must stop
 * before its chunk is freed, and the chunk must go before its vector.
 */
#include "platform/desktop/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/desktop/desktop_error.h"

namespace sl {

namespace {
double Now() {
  return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}
}  // namespace

// A clip's sound at pitch 1, and the chunks made from it at other pitches.
struct MixerAudioBackend::Samples {
  // Tests false once the clip is gone, which shows that a cached entry belongs to an earlier clip
  // at the same address.
  Ref<AudioClip> clip;
  std::vector<std::int16_t> frames;                                         // interleaved stereo
  std::map<int, std::pair<std::vector<std::int16_t>, Mix_Chunk*>> pitched;  // by pitch × 1000
  // Runs before the members are destroyed, so the chunks go while the vectors they point into
  // still exist.
  ~Samples() {
    for (auto& [pitch, chunk] : pitched) Mix_FreeChunk(chunk.second);
  }
};

// A chunk on a channel, as the source last started it.
struct MixerAudioBackend::Played {
  int channel = -1;
  Mix_Chunk* chunk = nullptr;
  std::vector<std::int16_t> own;  // the chunk's samples when made for this play alone
  Mix_Chunk* own_chunk = nullptr;
};

struct MixerAudioBackend::Source {
  Played main;
  std::vector<Played> shots;
  // Runs parallel to shots; each value already includes the source's volume.
  std::vector<double> shot_volumes;
  bool volume_known = false;
  const AudioClip* clip = nullptr;
  double volume = 1, pitch = 1;
  bool loop = false, mute = false;
  double started = 0;   // wall seconds when the main play began
  double start_at = 0;  // clip seconds the main play began from
};

MixerAudioBackend::MixerAudioBackend(std::filesystem::path content_dir)
    : content_dir_(std::move(content_dir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw DesktopError(std::string("no audio: ") + SDL_GetError());
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // The destructor does not run when the constructor throws, so audio is shut down here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw DesktopError(std::string("no audio device: ") + Mix_GetError());
  }
  Mix_AllocateChannels(kChannels);
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels stop first, then each play's own chunk goes, then the shared ones in samples_. The
  // mixer closes after the last chunk is freed.
  Mix_HaltChannel(-1);
  for (auto& [id, s] : sources_) {
    Forget(s->main);
    for (Played& p : s->shots) Forget(p);
  }
  sources_.clear();
  samples_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads the frames only; the chunk for a pitch is still made when first played.
void MixerAudioBackend::Preload(const std::vector<const AudioClip*>& clips) {
  for (const AudioClip* c : clips)
    if (c) SamplesOf(*c);
}

const MixerAudioBackend::Samples& MixerAudioBackend::SamplesOf(const AudioClip& clip) {
  auto it = samples_.find(&clip);
  if (it != samples_.end() && it->second->clip) return *it->second;
  auto s = std::make_unique<Samples>();
  s->clip = const_cast<AudioClip*>(&clip);
  if (clip.synth()) {
    const std::vector<float> mono = clip.synth()->Render(clip.length(), kRate);
    s->frames.resize(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
      s->frames[2 * i] = s->frames[2 * i + 1] =
          static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767));
  } else if (!clip.file().empty()) {
    const std::string path = (content_dir_ / clip.file()).string();
    Mix_Chunk* read = Mix_LoadWAV(path.c_str());
    if (!read) throw DesktopError(path + ": " + Mix_GetError());
    // Mix_LoadWAV has converted the file to the mixer's output format, so the bytes are read as
    // 16-bit samples, and alen bytes make alen / 2 of them.
    s->frames.assign(reinterpret_cast<const std::int16_t*>(read->abuf),
                     reinterpret_cast<const std::int16_t*>(read->abuf) + read->alen / 2);
    Mix_FreeChunk(read);
  } else {
    // Neither: silence as long as the clip, so it still ends on time.
    s->frames.assign(static_cast<std::size_t>(std::llround(clip.length() * kRate)) * 2, 0);
  }
  Samples& out = *s;
  samples_[&clip] = std::move(s);
  return out;
}

namespace {
// Linear resampling of stereo frames from `from` (clip seconds) at `pitch`,
// rotated to the start when `wrap` (a loop going on from the middle).
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& frames, double pitch,
                                   double from, bool wrap) {
  const std::size_t n = frames.size() / 2;
  if (n == 0) return {};
  const double start = std::clamp(from * MixerAudioBackend::kRate, 0.0, static_cast<double>(n));
  const double span = wrap ? static_cast<double>(n) : static_cast<double>(n) - start;
  // 1000 frames at pitch 2 give 500. A wrapped copy covers the whole clip, so that looping it
  // repeats all of it and not just the tail. At least one frame comes out, even when start is at
  // the end.
  const auto count = static_cast<std::size_t>(std::max(1.0, std::floor(span / pitch)));
  std::vector<std::int16_t> out(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    double at = start + static_cast<double>(i) * pitch;
    if (wrap) at = std::fmod(at, static_cast<double>(n));
    // Blends the two nearest frames: position 1.5 takes half of frame 1 and half of frame 2. After
    // the last frame comes frame 0 when wrapping, else the last again.
    const auto a = std::min(static_cast<std::size_t>(at), n - 1);
    const std::size_t b = wrap ? (a + 1) % n : std::min(a + 1, n - 1);
    const double f = at - std::floor(at);
    for (int c = 0; c < 2; ++c)
      out[2 * i + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(
          std::lround(frames[2 * a + static_cast<std::size_t>(c)] * (1 - f) +
                      frames[2 * b + static_cast<std::size_t>(c)] * f));
  }
  return out;
}

// The chunk points at the vector's samples without copying them, so the vector must outlive it and
// not be resized. Empty input becomes one silent stereo frame.
Mix_Chunk* Wrap(std::vector<std::int16_t>& frames) {
  if (frames.empty()) frames.assign(2, 0);
  return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(frames.data()),
                           static_cast<Uint32>(frames.size() * sizeof(std::int16_t)));
}
}  // namespace

// The key is the pitch in rounded thousandths, at least 10, so 1.2344 plays as 1.234 and shares
// its chunk. The slot lives in a map node, which does not move, so the chunk's pointer stays valid
// as other pitches are added.
Mix_Chunk* MixerAudioBackend::ChunkAt(const AudioClip& clip, double pitch) {
  Samples& s = const_cast<Samples&>(SamplesOf(clip));
  const int key = static_cast<int>(std::lround(std::max(pitch, 0.01) * 1000));
  auto it = s.pitched.find(key);
  if (it == s.pitched.end()) {
    auto& slot = s.pitched[key];
    slot.first = key == 1000 ? s.frames : Resample(s.frames, key / 1000.0, 0, false);
    slot.second = Wrap(slot.first);
    return slot.second;
  }
  return it->second.second;
}

// Measures the frames as made for this pitch and loads nothing: the answer is 0 for a clip not yet
// loaded, or for a pitch other than 1 whose chunk is not yet made.
double MixerAudioBackend::SecondsOf(const AudioClip& clip, double pitch) const {
  auto it = samples_.find(&clip);
  if (it == samples_.end()) return 0;
  const int key = static_cast<int>(std::lround(std::max(pitch, 0.01) * 1000));
  auto p = it->second->pitched.find(key);
  const std::size_t values = p != it->second->pitched.end() ? p->second.first.size()
                             : key == 1000                  ? it->second->frames.size()
                                                            : 0;
  return static_cast<double>(values / 2) / kRate;
}

// Channels are reused, so the chunk on it must still be the one started here. Mix_Playing counts a
// paused channel as playing, so a sound at pitch 0 stays live.
bool MixerAudioBackend::Live(const Played& p) const {
  return p.channel >= 0 && p.chunk && Mix_GetChunk(p.channel) == p.chunk && Mix_Playing(p.channel);
}

// The order matters: halt, free the chunk, then drop its samples with the reset. A shared chunk is
// left alone, since samples_ owns it.
void MixerAudioBackend::Forget(Played& p) {
  if (Live(p)) Mix_HaltChannel(p.channel);
  if (p.own_chunk) Mix_FreeChunk(p.own_chunk);
  p = Played{};
}

int MixerAudioBackend::Volume(const Source& s, double scale) const {
  if (s.mute) return 0;
  // Scales 0..1 to the mixer's 0..128, so 0.5 gives 64.
  return static_cast<int>(std::lround(std::clamp(s.volume * scale, 0.0, 1.0) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::ApplyVolume(Source& s) {
  if (Live(s.main)) Mix_Volume(s.main.channel, Volume(s, 1));
  for (std::size_t i = 0; i < s.shots.size(); ++i)
    if (Live(s.shots[i]))
      Mix_Volume(s.shots[i].channel,
                 s.mute ? 0 : static_cast<int>(std::lround(s.shot_volumes[i] * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::StopMain(Source& s) {
  Forget(s.main);
}

void MixerAudioBackend::PlayMain(Source& s, const AudioEvent& e, double from_seconds) {
  StopMain(s);
  if (!e.clip) return;
  s.clip = e.clip;
  s.started = Now();
  s.start_at = from_seconds;
  const double pitch = std::max(e.pitch, 0.0);
  Played p;
  if (from_seconds <= 0) {
    p.chunk = ChunkAt(*e.clip, pitch > 0 ? pitch : 1);
  } else {
    p.own = Resample(SamplesOf(*e.clip).frames, pitch > 0 ? pitch : 1, from_seconds, e.loop);
    p.own_chunk = p.chunk = Wrap(p.own);
  }
  p.channel = Mix_PlayChannel(-1, p.chunk, e.loop ? -1 : 0);
  if (p.channel < 0) return;  // every channel busy: this sound is dropped
  if (pitch <= 0) Mix_Pause(p.channel);
  // Moving the vector keeps its buffer in place, so own_chunk still points at live samples.
  s.main = std::move(p);
  // A channel keeps the volume of its last use, so it is set right after starting.
  ApplyVolume(s);
}

void MixerAudioBackend::Submit(const AudioEvent& e) {
  auto& slot = sources_[e.source];
  if (!slot) slot = std::make_unique<Source>();
  Source& s = *slot;
  // Finished one-shots give their channels back.
  for (std::size_t i = s.shots.size(); i-- > 0;)
    if (!Live(s.shots[i])) {
      Forget(s.shots[i]);
      // Both lists lose the same index, and going from the end keeps the indices still to be
      // visited right.
      s.shots.erase(s.shots.begin() + static_cast<std::ptrdiff_t>(i));
      s.shot_volumes.erase(s.shot_volumes.begin() + static_cast<std::ptrdiff_t>(i));
    }
  // Kept before they are overwritten, as kChange compares them and works out the position from the
  // old pitch.
  const double old_pitch = s.pitch;
  const bool old_loop = s.loop;
  const double old_volume = s.volume;
  // A one-shot's volume is the source's times its own scale, so only the
  // other calls tell the source's volume.
  if (e.call != AudioCall::kOneShot) {
    s.volume = e.volume;
    s.volume_known = true;
  }
  s.mute = e.mute;
  s.pitch = e.pitch;
  if (e.call != AudioCall::kOneShot) s.loop = e.loop;
  switch (e.call) {
    case AudioCall::kPlay:
      PlayMain(s, e, 0);
      break;
    case AudioCall::kOneShot: {
      if (!e.clip) break;
      Played p;
      p.chunk = ChunkAt(*e.clip, e.pitch > 0 ? e.pitch : 1);
      p.channel = Mix_PlayChannel(-1, p.chunk, 0);
      if (p.channel < 0) break;
      if (e.pitch <= 0) Mix_Pause(p.channel);
      s.shots.push_back(std::move(p));
      s.shot_volumes.push_back(e.volume);
      ApplyVolume(s);
      break;
    }
    case AudioCall::kStop:
      StopMain(s);
      for (Played& p : s.shots) Forget(p);
      s.shots.clear();
      s.shot_volumes.clear();
      break;
    case AudioCall::kChange:
      if (Live(s.main) && s.clip && (old_pitch != s.pitch || old_loop != s.loop)) {
        // Go on from where the clip had got to, at the new rate.
        const double length = s.clip->length();
        // Started from 2 s, 3 s ago at pitch 1.5, gives 6.5 s; in a looping clip of 4 s that wraps
        // to 2.5. An old pitch of 0 adds nothing, so a paused clip goes on from where it stood.
        double at = s.start_at + (Now() - s.started) * std::max(old_pitch, 0.0);
        if (old_loop) at = std::fmod(at, length);
        AudioEvent again = e;
        again.clip = s.clip;
        if (at < length) PlayMain(s, again, at);
      } else {
        // A shot at 0.4 goes to 0.2 when the source goes from 0.8 to 0.4. From an old volume of 0
        // there is no ratio, so the shots keep theirs.
        if (s.volume_known && old_volume > 0)
          for (double& v : s.shot_volumes) v = std::clamp(v * s.volume / old_volume, 0.0, 1.0);
        ApplyVolume(s);
      }
      break;
  }
}

// Tells of the main play alone; one-shots do not count.
bool MixerAudioBackend::IsPlaying(std::uint64_t source) const {
  auto it = sources_.find(source);
  return it != sources_.end() && Live(it->second->main);
}

int MixerAudioBackend::SoundingChannels(std::uint64_t source) const {
  auto it = sources_.find(source);
  if (it == sources_.end()) return 0;
  int n = Live(it->second->main) ? 1 : 0;
  for (const Played& p : it->second->shots) n += Live(p) ? 1 : 0;
  return n;
}

int MixerAudioBackend::ChannelVolume(std::uint64_t source) const {
  auto it = sources_.find(source);
  if (it == sources_.end() || !Live(it->second->main)) return -1;
  // Passing -1 asks for the volume without setting it.
  return Mix_Volume(it->second->main.channel, -1);
}

}  // namespace sl
