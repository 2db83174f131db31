#include "app/desktop_session.h"

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_error.h"
#include "platform/desktop/mixer_audio_backend.h"
#include "platform/desktop/text_cache.h"
#include "platform/fps/weapon_scroller_painter.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/ui/frame_rate_meter.h"
#include "platform/ui/ui_pointer.h"

namespace sl::app {
namespace {

// Plays every sound and keeps the record a script's sound checks read.
class HeardAndRecorded : public RecordingAudioBackend {
 public:
  explicit HeardAndRecorded(std::unique_ptr<MixerAudioBackend> mixer) : mixer_(std::move(mixer)) {}
  void Submit(const AudioEvent& event) override {
    RecordingAudioBackend::Submit(event);
    mixer_->Submit(event);
  }

 private:
  std::unique_ptr<MixerAudioBackend> mixer_;
};

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Where there is neither a sound card nor a sound server, SDL's last resort
// (ALSA) writes its complaints over standard error; the game says its one
// line instead. An audio driver named in SDL_AUDIODRIVER is tried as it is.
std::optional<std::string> NoSoundDevice() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (Set("SDL_AUDIODRIVER") || Set("PULSE_SERVER") || fs::exists("/dev/snd", ec))
    return std::nullopt;
  if (Set("XDG_RUNTIME_DIR")) {
    const fs::path run = std::getenv("XDG_RUNTIME_DIR");
    if (fs::exists(run / "pulse/native", ec) || fs::exists(run / "pipewire-0", ec))
      return std::nullopt;
  }
  return "no sound card or sound server on this machine";
}

}  // namespace

DesktopSession::DesktopSession(Engine& engine, const DesktopSettings& settings)
    : engine_(engine),
      window_(DesktopWindow::Open(settings.window)),
      renderer_(std::make_unique<GlRenderer>(settings.content_dir)),
      canvas_(std::make_unique<GlCanvas>()),
      text_(std::make_unique<TextCache>()),
      builder_(layout_),
      controls_(engine, settings.gyro) {
  AddWeaponScrollerPainter(builder_);
  builder_.SetTextMetrics(&text_->metrics());
  if (auto none = NoSoundDevice()) {
    silent_because_ = *none;
  } else
    try {
      auto mixer = std::make_unique<MixerAudioBackend>(settings.content_dir);
      if (settings.record_sounds)
        AudioSystem::Of(engine_).SetBackend(std::make_unique<HeardAndRecorded>(std::move(mixer)));
      else
        AudioSystem::Of(engine_).SetBackend(std::move(mixer));
      audible_ = true;
    } catch (const DesktopError& e) {
      silent_because_ = e.what();
    }
  UiPointer::Of(engine_);
  FitScreen();
}

DesktopSession::~DesktopSession() {
  // The mixer closes with the window's SDL, not with the engine.
  if (audible_) AudioSystem::Of(engine_).SetBackend(nullptr);
}

void DesktopSession::FitScreen() {
  const glm::ivec2 size = window_->drawableSize();
  if (size.x > 0 && size.y > 0) InputSystem::Of(engine_).SetScreenSize(size.x, size.y);
}

bool DesktopSession::PumpEvents() {
  bool open = true;
  for (const WindowEvent& e : window_->PollEvents()) {
    if (e.kind == WindowEvent::Kind::kQuit) open = false;
    controls_.Handle(e);
  }
  FitScreen();
  return open;
}

void DesktopSession::BeforeFrame(double seconds) {
  controls_.BeforeFrame(seconds);
  window_->SetPointerCaptured(controls_.captured());
}

void DesktopSession::Render() {
  const glm::ivec2 size = window_->drawableSize();
  render_stats_ = renderer_->Render(engine_, size);
  // Floating texts are placed through the main camera, or else the first
  // camera that draws (a level's first-person view).
  const Camera* camera = Camera::Main();
  if (!camera)
    for (const Camera* c : engine_.FindObjectsOfType<Camera>())
      if (c->isActiveAndEnabled()) {
        camera = c;
        break;
      }
  if (camera) {
    const CameraView view = CameraView::Of(*camera, glm::vec2(size));
    builder_.SetProjector([view](glm::vec3 p) { return view.Project(p); });
  } else {
    builder_.SetProjector({});
  }
  canvas_stats_ =
      canvas_->Draw(builder_.Build(engine_, glm::vec2(size)), size, renderer_->textures(), *text_);
}

void DesktopSession::Draw() {
  Render();
  window_->Present();
  // What the frame-rate readout counts: frames shown, on the wall's clock.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  FrameRateMeter::Of(engine_).NoteShown(std::chrono::duration<double>(now).count());
}

RgbaImage DesktopSession::Capture() {
  Render();
  RgbaImage frame = window_->ReadPixels();
  window_->Present();
  return frame;
}

void DesktopSession::Screenshot(const std::string& path) {
  const RgbaImage frame = Capture();
  const std::filesystem::path file(path);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  frame.WritePng(path);
}

}  // namespace sl::app
