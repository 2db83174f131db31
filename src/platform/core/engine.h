#pragma once
// The frame loop and everything game code reaches globally: finding objects,
// copying templates, destroying, scene loading, time, random numbers, the log.
// One Engine is current at a time (tests make one each); game code reaches it
// through Engine::Get().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/behaviour.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/engine_module.h"
#include "platform/core/frame_stage.h"
#include "platform/core/log.h"
#include "platform/core/one_line.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/sequence_runner.h"
#include "platform/core/time.h"

namespace sl {

// A scene could not be built: the message names the file, the place and the
// reason, on one line (control characters in it are escaped, see one_line.h).
class SceneError : public std::runtime_error {
 public:
  explicit SceneError(std::string_view what) : std::runtime_error(OneLine(what)) {}
};

// Progress of an asynchronous scene load: 0 to 0.9 over a few frames, then done.
struct SceneLoadProgress {
  float progress = 0;
  bool isDone = false;
};

// Fills a scene with dormant entities; throws SceneError when it cannot.
using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool HasCurrent();

  // --- frame loop ---
  // Runs one frame of `dt` seconds of frame time.
  void Step(double dt);
  std::uint64_t frame() const { return time_.frameCount; }

  Time& time() { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  AssetRegistry& assets() { return assets_; }
  SequenceRunner& sequences() { return sequences_; }
  DelayedCalls& delayedCalls() { return delayed_calls_; }
  // The Engine's own module of type M (default-constructible), made on first
  // use and run from then on in the frame stage M's library installed it
  // with, so an engine kind has one per Engine; it is destroyed with the
  // Engine, after the scenes' objects. Throws std::logic_error when no
  // installed library has M.
  template <class M>
  M& Module() {
    const std::type_index type(typeid(M));
    if (auto it = owned_modules_.find(type); it != owned_modules_.end())
      return static_cast<M&>(*it->second);
    const ModuleType& installed = ModuleTypes::Get().Require(type);
    auto& slot = owned_modules_[type];
    slot = std::make_unique<M>();
    JoinStage(*slot, installed);
    return static_cast<M&>(*slot);
  }
  template <class M>
  M* FindModule() const {
    auto it = owned_modules_.find(std::type_index(typeid(M)));
    return it == owned_modules_.end() ? nullptr : static_cast<M*>(it->second.get());
  }

  // --- scenes ---
  void RegisterScene(const std::string& name, SceneBuilder builder);
  // The build's scene list, by index.
  void SetBuildList(std::vector<std::string> names) { build_list_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return build_list_; }
  int BuildIndexOf(const std::string& name) const;
  // Fills `into` with the named scene's objects, dormant, as a load would
  // build them, and opens nothing: for checks that read a scene as built.
  // Throws SceneError for a name the build does not have, or as the load would.
  void BuildScene(const std::string& name, Scene& into) const;
  // Single mode; takes effect at the start of the next frame. Throws SceneError
  // at once for a name or index the build does not have.
  void LoadScene(const std::string& name);
  void LoadScene(int build_index);
  std::shared_ptr<const SceneLoadProgress> LoadSceneAsync(const std::string& name);
  std::shared_ptr<const SceneLoadProgress> LoadSceneAsync(int build_index);
  bool loadPending() const { return pending_ != nullptr; }
  Scene& activeScene() { return *active_; }
  Scene& keptObjects() { return kept_; }

  // --- objects ---
  // A new entity in play in the open scene (or under `parent`).
  Entity& CreateEntity(std::string name, Entity* parent = nullptr);
  // Copies an entity tree (a template's or a live one), with references inside
  // the tree pointing into the copy, and brings it to life. The copy is a root
  // of the open scene unless a parent is given.
  Entity& Instantiate(const Entity& original, Entity* parent = nullptr);
  Entity& Instantiate(const Entity& original, glm::vec3 position, glm::quat rotation,
                      Entity* parent = nullptr);
  // Removed at the end of the frame (or after `delay` seconds of game time).
  void Destroy(Entity& entity, double delay = 0);
  void Destroy(Component& component);
  void DestroyNow(Entity& entity);
  // Moves the entity's root to the objects kept across scene loads.
  void KeepAcrossLoads(Entity& entity);
  // Brings a dormant root (built by hand or by a scene builder) to life in the
  // open scene.
  Entity& Adopt(std::unique_ptr<Entity> root);

  // --- finding; by tag and type only objects active in the hierarchy ---
  Entity* FindWithTag(std::string_view tag) const;
  std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
  Entity* FindByName(std::string_view name) const;
  // From a root of the open scene or of the kept objects; finds inactive ones too.
  Entity* FindPath(std::string_view path) const;
  std::vector<Component*> FindComponentsOfType(const ClassInfo& type) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto* c : FindComponentsOfType(T::StaticClass())) out.push_back(static_cast<T*>(c));
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    auto all = FindComponentsOfType(T::StaticClass());
    return all.empty() ? nullptr : static_cast<T*>(all.front());
  }

  // --- lifecycle, for Entity and Behaviour ---
  void EntityActivated(Entity& entity);
  void EntityDeactivated(Entity& entity);
  void BehaviourEnabled(Behaviour& behaviour);
  void BehaviourDisabled(Behaviour& behaviour);
  void ComponentAdded(Entity& entity, Component& component);
  void ChildAdded(Entity& child) { Birth(child); }

 private:
  struct PendingLoad {
    std::string name;
    int index;
    std::shared_ptr<SceneLoadProgress> progress;  // null for a synchronous load
    std::unique_ptr<Scene> built;
  };
  struct HookList {
    std::vector<Behaviour*> items;
    bool has_holes = false;
  };

  struct StageEntry {
    EngineModule* module;
    int rank;
  };

  void RunStage(FrameStage stage, double scaled);
  void RunPhysics(double scaled);
  void RunModules(FrameStage stage, double dt);
  void JoinStage(EngineModule& module, const ModuleType& type);
  void InsertByRank(FrameStage stage, StageEntry entry);
  void ApplyLoad();
  void Birth(Entity& root);
  void MarkInPlay(Entity& root);
  void Wake(Entity& root);
  void Activate(Entity& entity);
  void Deactivate(Entity& entity);
  void StartBehaviour(Behaviour& behaviour);
  void RunStarts(bool join_lists_at_frame_end);
  void AddToHookLists(Behaviour& b);
  void RemoveFromHookLists(Behaviour& b);
  void RunHook(int list, void (Behaviour::*hook)());
  void CompactHookLists();
  void DestroyTree(Entity& entity);
  void EndFrameDestruction();
  void Release(Entity& entity);
  std::unique_ptr<Entity> Detach(Entity& entity);
  void RequestLoad(std::string name, int index, std::shared_ptr<SceneLoadProgress> progress);
  template <class F>
  void ForEachRoot(F&& f) const;

  Time time_;
  Random random_;
  Log log_;
  AssetRegistry assets_;
  SequenceRunner sequences_;
  DelayedCalls delayed_calls_;
  // Per stage, in installation order.
  std::vector<StageEntry> stage_modules_[kFrameStages.size()];
  // The stage whose modules are running: a module of that stage made during
  // the pass waits in joining_ and first runs in the stage's next pass.
  std::optional<FrameStage> running_stage_;
  std::vector<StageEntry> joining_;
  // Declared before the scenes, so destroyed after them.
  std::map<std::type_index, std::unique_ptr<EngineModule>> owned_modules_;

  std::map<std::string, SceneBuilder, std::less<>> scene_builders_;
  std::vector<std::string> build_list_;
  std::unique_ptr<PendingLoad> pending_;
  std::unique_ptr<Scene> active_;
  Scene kept_{"DontDestroyOnLoad", -1};

  HookList hook_lists_[4];
  std::vector<Ref<Component>> start_queue_;
  std::vector<Ref<Component>> start_batch_;  // the queue being run, see RunStarts
  std::vector<Ref<Component>> late_joiners_;
  std::vector<Ref<Entity>> destroy_queue_;
  std::vector<Ref<Component>> component_destroy_queue_;
  struct TimedDestroy {
    double due;
    Ref<Entity> entity;
  };
  std::vector<TimedDestroy> timed_destroys_;
  double physics_accumulator_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace sl
