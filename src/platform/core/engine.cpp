/*
 * Advances game time, runs the stages of each frame, and manages the life of entities, components
 * and scenes. A behaviour goes from Awake through OnEnable and the start queue to Start, and then
 * joins the lists of per-frame hooks. Hooks can create, disable or destroy objects in the middle
 * of a walk, so the code leans on snapshots of references, queues and null holes in the lists.
 * Destroy marks and queues, and the end-of-frame stage removes. Scene loads are likewise requested
 * first and applied at the scene load stage.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clone.h"
#include "platform/core/inline_list.h"
#include "platform/core/stable_sort.h"

namespace sl {
namespace {
// Engines nest: each remembers the one before it and restores it when destroyed, so they must be
// destroyed in the reverse order of their creation.
Engine* g_current = nullptr;
// Physics steps run per frame at most; past that the simulation falls behind
// game time instead of spiralling (a slow frame must not cause slower ones).
constexpr int kMaxPhysicsStepsPerFrame = 16;
// Absorbs rounding in summed times. Ten additions of 0.1 give 0.9999999999999999, and without the
// slack something due at 1 would wait another frame.
constexpr double kTimeSlack = 1e-9;
// These indices must match the bit positions in HookBits, because list i serves the behaviours
// with bit 1 << i. The drag bit, 4, has no list.
enum { kUpdate, kLateUpdate, kFixedUpdate, kGui };
}  // namespace

// Starts with an unnamed scene of index -1, so entities can be created before the first load.
Engine::Engine() : active_(std::make_unique<Scene>("", -1)) {
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Components go first, while the runner and the calls they use still exist.
  for (Scene* scene : {active_.get(), &kept_}) {
    // Each root leaves the list before it is destroyed, so code run by its destructor does not
    // find a half-destroyed entity there.
    while (!scene->roots_.empty()) {
      auto root = std::move(scene->roots_.back());
      scene->roots_.pop_back();
      root.reset();
    }
  }
  g_current = previous_;
}

Engine& Engine::Get() {
  // Needs a living engine. HasCurrent tells whether there is one.
  return *g_current;
}
bool Engine::HasCurrent() {
  return g_current != nullptr;
}

// ---------------------------------------------------------------- modules

void Engine::InsertByRank(FrameStage stage, StageEntry entry) {
  auto& list = stage_modules_[IndexOf(stage)];
  // Goes in before the first higher rank, so modules of equal rank run in the order they joined: a
  // new 20 among 10, 20, 30 lands just before the 30.
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const StageEntry& e) { return e.rank > entry.rank; });
  list.insert(at, entry);
}

void Engine::JoinStage(EngineModule& module, const ModuleType& type) {
  const StageEntry entry{&module, type.rank};
  // RunModules is iterating over this stage's list, and an insertion would invalidate its
  // iterators. A module for another stage can go in at once.
  if (running_stage_ == type.stage)
    joining_.push_back(entry);
  else
    InsertByRank(type.stage, entry);
}

void Engine::RunModules(FrameStage stage, double dt) {
  // Modules made during the pass join the list when it ends, however it ends.
  struct Pass {
    Engine& engine;
    FrameStage stage;
    ~Pass() {
      engine.running_stage_.reset();
      for (const StageEntry& entry : engine.joining_) engine.InsertByRank(stage, entry);
      engine.joining_.clear();
    }
  };
  running_stage_ = stage;
  const Pass pass{*this, stage};
  for (const StageEntry& entry : stage_modules_[IndexOf(stage)]) entry.module->RunStage(dt);
}

// ---------------------------------------------------------------- frame loop

void Engine::Step(double dt) {
  // A negative step counts as a frame in which no time passes.
  if (dt < 0) dt = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  const double scaled = dt * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;
  // Set before any stage runs, so sequences measure their waits against this frame's time.
  sequences_.SetClock(time_.time, time_.frameCount);
  // The table decides the order of the stages. The order of the cases in RunStage has no effect.
  for (const FrameStageInfo& stage : kFrameStages) RunStage(stage.stage, scaled);
}

void Engine::RunStage(FrameStage stage, double scaled) {
  switch (stage) {
    case FrameStage::kSceneLoad:
      if (pending_) ApplyLoad();
      return;
    case FrameStage::kFirstRuns:
      // False puts a behaviour in the hook lists right after its Start, so it takes part in the
      // hook stages still to come this frame.
      RunStarts(false);
      return;
    case FrameStage::kPhysics:
      RunPhysics(scaled);
      return;
    case FrameStage::kUpdate:
      RunHook(kUpdate, &Behaviour::Update);
      return;
    case FrameStage::kSequences:
      // Sequences resume before the delayed calls run, so a due call sees what they did.
      sequences_.ResumeFrameWaiters();
      sequences_.ResumeDueWaits();
      delayed_calls_.RunDue(time_.time, time_.frameCount);
      return;
    case FrameStage::kLateFirstRuns:
      // Behaviours enabled since the first runs start before the late hooks;
      // their first per-frame call is next frame.
      RunStarts(true);
      return;
    case FrameStage::kLateUpdate:
      RunHook(kLateUpdate, &Behaviour::LateUpdate);
      return;
    case FrameStage::kGui:
      RunHook(kGui, &Behaviour::OnGUI);
      return;
    case FrameStage::kEndOfFrame:
      // Destruction comes first, so late joiners that were removed are skipped below. Compaction
      // moves slots and must stay outside a hook pass, since RunHook walks by index.
      EndFrameDestruction();
      // A late joiner that was disabled and enabled again may be in the lists already, and
      // AddToHookLists skips the lists where it has a slot.
      for (auto& ref : late_joiners_)
        if (Component* c = ref.get())
          if (Behaviour* b = c->AsBehaviour(); b && b->running_ && b->started_) AddToHookLists(*b);
      late_joiners_.clear();
      CompactHookLists();
      return;
    case FrameStage::kInput:
    case FrameStage::kAdvertReplies:
    case FrameStage::kNavigation:
    case FrameStage::kAnimation:
    case FrameStage::kAudio:
      RunModules(stage, scaled);
      return;
  }
}

void Engine::RunPhysics(double scaled) {
  // None while the time scale is 0.
  if (time_.timeScale <= 0) return;
  // Time left over is carried to later frames. With a fixed step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01.
  physics_accumulator_ += scaled;
  int steps = 0;
  while (physics_accumulator_ + kTimeSlack >= time_.fixedDeltaTime &&
         steps < kMaxPhysicsStepsPerFrame) {
    physics_accumulator_ -= time_.fixedDeltaTime;
    ++steps;
    // Code in the fixed step reads the fixed step's length from deltaTime. The frame's own value
    // is put back after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    RunHook(kFixedUpdate, &Behaviour::FixedUpdate);
    // A fixed hook may wake the first component of a kind, adding its module
    // in time for this step.
    RunModules(FrameStage::kPhysics, time_.fixedDeltaTime);
    sequences_.ResumePhysicsWaiters();
  }
  // Drops the backlog at the cap. With a step of 0.02, a frame of one second runs 16 steps, which
  // cover 0.32, and the other 0.68 is discarded.
  if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = 0;
  time_.deltaTime = scaled;
}

void Engine::RunHook(int list, void (Behaviour::*hook)()) {
  // Walks by index because a hook may add an entry and make the vector reallocate. The count taken
  // here stays valid, since removal during a pass only writes null.
  auto& items = hook_lists_[list].items;
  // Entries added during the pass wait for the next one; removals leave holes.
  const std::size_t n = items.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Behaviour* b = items[i]) (b->*hook)();
}

void Engine::AddToHookLists(Behaviour& b) {
  for (int list = 0; list < 4; ++list) {
    // A slot of -1 means not in that list. The test makes a repeated call harmless, so no
    // behaviour gets a hook twice a frame.
    if (!(b.hooks_ & (1u << list)) || b.hook_slot_[list] >= 0) continue;
    b.hook_slot_[list] = static_cast<std::int32_t>(hook_lists_[list].items.size());
    hook_lists_[list].items.push_back(&b);
  }
}

void Engine::RemoveFromHookLists(Behaviour& b) {
  for (int list = 0; list < 4; ++list) {
    if (b.hook_slot_[list] < 0) continue;
    // The stored slot finds the entry without a search. Erasing it would shift later entries under
    // a running pass, so a hole is left for CompactHookLists.
    hook_lists_[list].items[b.hook_slot_[list]] = nullptr;
    hook_lists_[list].has_holes = true;
    b.hook_slot_[list] = -1;
  }
}

void Engine::CompactHookLists() {
  for (int list = 0; list < 4; ++list) {
    auto& hl = hook_lists_[list];
    if (!hl.has_holes) continue;
    std::size_t out = 0;
    // Slides the survivors down in order and rewrites their slots: A, null, C becomes A, C, and
    // C's slot goes from 2 to 1. With a stale slot, a later removal would clear some other
    // behaviour's entry.
    for (std::size_t i = 0; i < hl.items.size(); ++i) {
      if (!hl.items[i]) continue;
      hl.items[out] = hl.items[i];
      hl.items[out]->hook_slot_[list] = static_cast<std::int32_t>(out);
      ++out;
    }
    hl.items.resize(out);
    hl.has_holes = false;
  }
}

void Engine::RunStarts(bool join_lists_at_frame_end) {
  // Start may enable further behaviours. They land in the queue, not in the batch being walked,
  // and this loop starts them before returning.
  while (!start_queue_.empty()) {
    // The two lists trade places and keep their storage, so a queue that
    // fills and empties every frame allocates nothing once it has grown.
    std::vector<Ref<Component>>& batch = start_batch_;
    batch.clear();
    batch.swap(start_queue_);
    const auto order = [](const Ref<Component>& ref) {
      const Component* c = ref.get();
      return c ? c->GetClass().first_run_order : 0;
    };
    // A batch whose orders are all 0 needs no sort. The sort is stable, so orders 0, -5, 0 run the
    // -5 first and then the two others as they were queued. Order counts within one batch only: a
    // behaviour queued by a Start waits for the next batch, however low its order.
    if (std::any_of(batch.begin(), batch.end(), [&](auto& ref) { return order(ref) != 0; }))
      StableSort(batch, [&](auto& a, auto& b) { return order(a) < order(b); });
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      Behaviour& b = *c->AsBehaviour();
      // Cleared before the checks below, so a behaviour that was disabled while it waited can be
      // queued again when next enabled.
      b.start_queued_ = false;
      if (b.started_ || !b.running_) continue;
      // Set before the call, so a behaviour that disables and enables itself inside Start is not
      // queued for a second Start.
      b.started_ = true;
      b.Start();
      // Start may have ended the behaviour or switched it off. The reference is tested first,
      // because b must not be touched once the component is gone.
      if (!ref.get() || !b.running_) continue;
      if (join_lists_at_frame_end)
        late_joiners_.push_back(ref);
      else
        AddToHookLists(b);
    }
    batch.clear();
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::StartBehaviour(Behaviour& b) {
  // Start runs once in a behaviour's life. One that is enabled again later goes straight back to
  // its hook lists.
  if (b.started_) {
    AddToHookLists(b);
  } else if (!b.start_queued_) {
    b.start_queued_ = true;
    start_queue_.emplace_back(&b);
  }
}

void Engine::BehaviourEnabled(Behaviour& b) {
  Entity& e = b.entity();
  // Asking for awoken_ keeps OnEnable from coming before Awake. A behaviour enabled too early is
  // turned away here and picked up when Activate reaches it.
  if (b.running_ || !b.enabled_ || !e.born_ || !e.active_in_hierarchy_ || !b.awoken_) return;
  if (b.destroy_requested_) return;
  // Set before the hook, so that a disable from within OnEnable takes effect. The test after the
  // hook then keeps the behaviour out of the start queue.
  b.running_ = true;
  b.OnEnable();
  if (b.running_) StartBehaviour(b);
}

void Engine::BehaviourDisabled(Behaviour& b) {
  if (!b.running_) return;
  // Cleared before OnDisable runs, so a second disable from inside the hook returns at once.
  b.running_ = false;
  RemoveFromHookLists(b);
  b.OnDisable();
}

void Engine::ComponentAdded(Entity& e, Component& c) {
  // On an inactive entity the component stays unawoken until Activate comes to it.
  if (!e.active_in_hierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  if (Behaviour* b = c.AsBehaviour()) BehaviourEnabled(*b);
}

void Engine::EntityActivated(Entity& e) {
  Activate(e);
}
void Engine::EntityDeactivated(Entity& e) {
  Deactivate(e);
}

// Wakes an entity's components, then its children, parent before child. Each hook may destroy or
// deactivate the entity, so the state is tested again after every call, and self is tested before
// e is read.
void Engine::Activate(Entity& e) {
  if (e.destroy_requested_) return;
  e.active_in_hierarchy_ = true;
  e.awaiting_wake_ = false;
  Ref<Entity> self(&e);
  // Hooks may add components or children; walk what was there, by reference.
  InlineList<Ref<Component>, kSnapshotInline> components;
  for (auto& c : e.components_) components.push_back(c.get());
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Ref<Component>& ref = components[i];
    Component* c = ref.get();
    if (!c || !self || !e.active_in_hierarchy_) break;
    if (!c->awoken_) {
      // Marked before the call, so Awake cannot run twice if the hook leads back to this entity.
      c->awoken_ = true;
      c->Awake();
    }
    if (!ref.get() || !self || !e.active_in_hierarchy_) continue;
    if (Behaviour* b = c->AsBehaviour()) BehaviourEnabled(*b);
  }
  if (!self || !e.active_in_hierarchy_) return;
  InlineList<Ref<Entity>, kSnapshotInline> children;
  for (auto& c : e.children_) children.push_back(c.get());
  for (std::size_t i = 0; i < children.size(); ++i) {
    Entity* child = children[i].get();
    if (!child || !self || !e.active_in_hierarchy_) break;
    // A hook may have moved the child to another parent or switched it off since the snapshot.
    if (child->parent_ != &e || !child->active_self_) continue;
    // MarkInPlay makes a whole tree read as active before it wakes, so the active flag alone does
    // not show that a child is awake. A child no longer awaiting its wake was woken by an earlier
    // hook and is passed over.
    if (child->active_in_hierarchy_ && !child->awaiting_wake_) continue;
    child->born_ = true;
    Activate(*child);
  }
}

void Engine::Deactivate(Entity& e) {
  // Cleared before any hook runs, so OnDisable sees the entity as inactive, and an Activate still
  // walking this entity stops.
  e.active_in_hierarchy_ = false;
  e.awaiting_wake_ = false;
  Ref<Entity> self(&e);
  InlineList<Ref<Component>, kSnapshotInline> components;
  for (auto& c : e.components_) components.push_back(c.get());
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c) continue;
    if (Behaviour* b = c->AsBehaviour()) {
      BehaviourDisabled(*b);
      // Outside the running test in BehaviourDisabled, so the sequences of a behaviour that was
      // already disabled stop too.
      b->StopAllSequences();
    }
  }
  // The hooks above may have destroyed the entity, and its children may then no longer be read.
  if (!self) return;
  InlineList<Ref<Entity>, kSnapshotInline> children;
  for (auto& c : e.children_) children.push_back(c.get());
  for (std::size_t i = 0; i < children.size(); ++i)
    if (Entity* child = children[i].get(); child && child->active_in_hierarchy_) Deactivate(*child);
}

void Engine::MarkInPlay(Entity& root) {
  // The whole tree is in play, and every part of it that will be active in the
  // hierarchy reads as such, before the first Awake: hooks that run while it
  // wakes find the whole tree as it is, not only the objects woken so far.
  struct Item {
    Entity* entity;
    bool parent_active;
  };
  // An entity without a parent counts as having an active one.
  const bool root_parent_active = root.parent_ ? root.parent_->active_in_hierarchy_ : true;
  std::vector<Item> stack{{&root, root_parent_active}};
  while (!stack.empty()) {
    auto [e, parent_active] = stack.back();
    stack.pop_back();
    e->born_ = true;
    // One switched-off ancestor makes everything below it inactive, while each entity keeps its
    // own active_self_ for when the ancestor is switched on.
    e->active_in_hierarchy_ = parent_active && e->active_self_;
    e->awaiting_wake_ = e->active_in_hierarchy_;
    for (auto& c : e->children_) stack.push_back({c.get(), e->active_in_hierarchy_});
  }
}

void Engine::Wake(Entity& root) {
  // The flag is clear for an inactive root and for one that another object's hook has already
  // woken, so neither is activated here.
  if (root.awaiting_wake_) Activate(root);
}

void Engine::Birth(Entity& root) {
  MarkInPlay(root);
  Wake(root);
}

Entity& Engine::Adopt(std::unique_ptr<Entity> root) {
  // The root joins the scene before its birth, so its Awake hooks can already find it there.
  Entity& e = active_->AddRoot(std::move(root));
  Birth(e);
  return e;
}

Entity& Engine::CreateEntity(std::string name, Entity* parent) {
  auto owned = std::make_unique<Entity>(std::move(name));
  if (parent) return parent->AddChild(std::move(owned));
  return Adopt(std::move(owned));
}

Entity& Engine::Instantiate(const Entity& original, Entity* parent) {
  std::unique_ptr<Entity> copy = CloneTree(original);
  if (parent) return parent->AddChild(std::move(copy));
  return Adopt(std::move(copy));
}

Entity& Engine::Instantiate(const Entity& original, glm::vec3 position, glm::quat rotation,
                            Entity* parent) {
  std::unique_ptr<Entity> copy = CloneTree(original);
  Entity* e = copy.get();
  // Placed before it wakes, so its creation hooks see where it stands.
  if (parent) {
    // Lent for the two calls below, so the transform has its parent while it is placed. The
    // parent's list of children does not hold the copy yet.
    e->parent_ = parent;
    e->transform().SetPosition(position);
    e->transform().SetRotation(rotation);
    e->parent_ = nullptr;  // AddChild attaches it for good (and marks the change)
    return parent->AddChild(std::move(copy));
  }
  e->transform().SetPosition(position);
  e->transform().SetRotation(rotation);
  return Adopt(std::move(copy));
}

// Acts on the root of the tree, so asking for a child keeps everything it belongs to. The root
// moves to kept_, which ApplyLoad leaves alone.
void Engine::KeepAcrossLoads(Entity& entity) {
  Entity* root = &entity;
  while (root->parent_) root = root->parent_;
  if (root->keep_across_loads_) return;
  Scene* home = root->scene_;
  if (!home) return;
  auto owned = home->TakeRoot(*root);
  if (!owned) return;
  owned->keep_across_loads_ = true;
  kept_.AddRoot(std::move(owned));
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(Entity& entity, double delay) {
  // Repeated requests are harmless, and the entity stays usable until the end of the frame. A
  // delayed request does not set the flag, so a later immediate one still takes effect first.
  if (entity.destroy_requested_) return;
  if (delay > 0) {
    // Delayed destruction counts game time; it is requested at the due frame.
    timed_destroys_.push_back(TimedDestroy{time_.time + delay, Ref<Entity>(&entity)});
    return;
  }
  entity.destroy_requested_ = true;
  destroy_queue_.emplace_back(&entity);
}

void Engine::Destroy(Component& component) {
  if (component.destroy_requested_) return;
  component.destroy_requested_ = true;
  // A behaviour is disabled and its sequences stopped at once, while OnDestroy and the removal
  // wait for the end of the frame.
  if (Behaviour* b = component.AsBehaviour()) {
    BehaviourDisabled(*b);
    b->StopAllSequences();
  }
  component_destroy_queue_.emplace_back(&component);
}

void Engine::EndFrameDestruction() {
  // Delayed destructions that came due join this frame's removals.
  for (std::size_t i = 0; i < timed_destroys_.size();) {
    auto& t = timed_destroys_[i];
    if (!t.entity) {
      // The index stays put after an erase, because the next entry has moved into this place.
      timed_destroys_.erase(timed_destroys_.begin() + i);
    } else if (t.due <= time_.time + kTimeSlack) {
      Entity* e = t.entity.get();
      timed_destroys_.erase(timed_destroys_.begin() + i);
      if (!e->destroy_requested_) {
        e->destroy_requested_ = true;
        destroy_queue_.emplace_back(e);
      }
    } else {
      ++i;
    }
  }
  // Hooks run here can ask for more destruction. The loop goes on until both queues are empty, so
  // such requests are carried out in the same frame.
  while (!component_destroy_queue_.empty() || !destroy_queue_.empty()) {
    // Moved into a local, so a hook that destroys something appends to the member queue and not to
    // the list being walked.
    auto components = std::move(component_destroy_queue_);
    component_destroy_queue_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      Entity& e = c->entity();
      // A component that never had its Awake gets no OnDestroy.
      if (c->awoken_) c->OnDestroy();
      if (Behaviour* b = c->AsBehaviour()) RemoveFromHookLists(*b);
      // Looked up after OnDestroy, because the hook may have changed the entity's list of
      // components.
      auto it = std::find_if(e.components_.begin(), e.components_.end(),
                             [&](auto& p) { return p.get() == c; });
      if (it != e.components_.end()) e.components_.erase(it);
    }
    auto entities = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (auto& ref : entities)
      if (Entity* e = ref.get()) DestroyNow(*e);
  }
}

void Engine::DestroyNow(Entity& entity) {
  // The lifetime has ended already, as when an entity was destroyed along with its parent.
  if (!entity.lifetime_.token()) return;
  entity.destroy_requested_ = true;
  // Comes before DestroyTree, so the OnDisable hooks run across the tree while references into it
  // still work.
  if (entity.born_ && entity.active_in_hierarchy_) Deactivate(entity);
  DestroyTree(entity);
  auto owned = Detach(entity);
  owned.reset();
}

void Engine::DestroyTree(Entity& e) {
  e.destroy_requested_ = true;
  // OnDestroy runs for all of the entity's components before any of their lifetimes end, so they
  // can still reach one another through references.
  for (auto& c : e.components_) {
    if (!c->lifetime_.token()) continue;
    if (c->awoken_) c->OnDestroy();
    if (Behaviour* b = c->AsBehaviour()) {
      RemoveFromHookLists(*b);
      b->StopAllSequences();
    }
  }
  // Ending a lifetime makes references to the component read as null. The memory itself is
  // released later, when DestroyNow drops the detached tree.
  for (auto& c : e.components_) {
    c->destroy_requested_ = true;
    c->lifetime_.End();
  }
  for (auto& child : e.children_) DestroyTree(*child);
  e.lifetime_.End();
}

// Takes ownership from the parent or from the scene. Null means that neither held the entity.
std::unique_ptr<Entity> Engine::Detach(Entity& e) {
  if (e.parent_) {
    auto& siblings = e.parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &e; });
    if (it == siblings.end()) return nullptr;
    auto owned = std::move(*it);
    siblings.erase(it);
    owned->parent_ = nullptr;
    // The link to the parent has changed, so the transform is told of a write.
    owned->transform().NoteWrite();
    return owned;
  }
  if (e.scene_) return e.scene_->TakeRoot(e);
  return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  scene_builders_[name] = std::move(builder);
}

void Engine::BuildScene(const std::string& name, Scene& into) const {
  auto it = scene_builders_.find(name);
  // Builds into the scene the caller supplies and wakes nothing in it.
  if (it == scene_builders_.end()) throw SceneError("scene \"" + name + "\" is not in the build");
  it->second(into);
}

int Engine::BuildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < build_list_.size(); ++i)
    if (build_list_[i] == name) return static_cast<int>(i);
  // A scene can have a builder without being in the build list. It can still be loaded by name and
  // then carries the index -1.
  return -1;
}

void Engine::RequestLoad(std::string name, int index, std::shared_ptr<SceneLoadProgress> progress) {
  // An unknown name is refused here, at the call, and a request already waiting is left as it was.
  // A valid request replaces the waiting one.
  if (!scene_builders_.count(name)) throw SceneError("scene \"" + name + "\" is not in the build");
  pending_ = std::make_unique<PendingLoad>(
      PendingLoad{std::move(name), index, std::move(progress), nullptr});
}

void Engine::LoadScene(const std::string& name) {
  RequestLoad(name, BuildIndexOf(name), nullptr);
}

void Engine::LoadScene(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size()))
    throw SceneError("no scene has build index " + std::to_string(build_index));
  RequestLoad(build_list_[build_index], build_index, nullptr);
}

std::shared_ptr<const SceneLoadProgress> Engine::LoadSceneAsync(const std::string& name) {
  // The engine and the caller share this object: ApplyLoad writes to it and the caller can only
  // read it.
  auto progress = std::make_shared<SceneLoadProgress>();
  RequestLoad(name, BuildIndexOf(name), progress);
  return progress;
}

std::shared_ptr<const SceneLoadProgress> Engine::LoadSceneAsync(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size()))
    throw SceneError("no scene has build index " + std::to_string(build_index));
  auto progress = std::make_shared<SceneLoadProgress>();
  RequestLoad(build_list_[build_index], build_index, progress);
  return progress;
}

void Engine::ApplyLoad() {
  PendingLoad& load = *pending_;
  // The built scene stays with the request, so a load spread over several frames builds it once.
  if (!load.built) {
    // Built whole before anything is replaced: a scene that fails to build
    // leaves the open scene as it was.
    auto scene = std::make_unique<Scene>(load.name, load.index);
    try {
      scene_builders_.at(load.name)(*scene);
    } catch (...) {
      // Without this the failed request would be tried again in the next frame.
      pending_.reset();
      throw;
    }
    load.built = std::move(scene);
  }
  // A load with progress spreads over frames: from 0 it shows 0.3, 0.6 and 0.9, and the scenes
  // change in the fourth. The small margin accepts a sum just under 0.9. A plain load has no
  // progress and changes scenes in the frame that builds it.
  if (load.progress && load.progress->progress < 0.9f - 1e-6f) {
    load.progress->progress = std::min(0.9f, load.progress->progress + 0.3f);
    return;
  }
  // Taken out before any hook runs, so a load requested by an OnDestroy or Awake below is kept for
  // the next frame and not overwritten.
  auto owned = std::move(pending_);
  // The old scene goes first, with its disabled and destroyed hooks.
  std::vector<Ref<Entity>> old_roots;
  // A snapshot of references, since a hook run for one root may remove another.
  for (auto& r : active_->roots_) old_roots.emplace_back(r.get());
  for (auto& ref : old_roots)
    if (Entity* e = ref.get()) DestroyNow(*e);
  active_ = std::move(owned->built);
  // Modules are told once the old objects are gone and before any new one wakes.
  for (const auto& list : stage_modules_)
    for (const StageEntry& entry : list) entry.module->SceneUnloaded();
  // Time left over from the old scene must not give the new one a physics step.
  physics_accumulator_ = 0;
  std::vector<Ref<Entity>> new_roots;
  for (auto& r : active_->roots_) new_roots.emplace_back(r.get());
  // Every root is marked before any wakes, so the first Awake already finds
  // the whole scene.
  for (auto& ref : new_roots)
    if (Entity* e = ref.get(); e && !e->born_) MarkInPlay(*e);
  for (auto& ref : new_roots)
    if (Entity* e = ref.get()) Wake(*e);
  // Reported last, so isDone means that the new scene's Awake hooks have run.
  if (owned->progress) {
    owned->progress->progress = 1.0f;
    owned->progress->isDone = true;
  }
}

// ---------------------------------------------------------------- finding

template <class F>
void Engine::ForEachRoot(F&& f) const {
  // The open scene comes before the kept roots, so the single finds prefer a match in it. The walk
  // is direct, so f must not add or remove roots.
  for (auto& r : active_->roots_)
    if (f(*r)) return;
  for (auto& r : kept_.roots_)
    if (f(*r)) return;
}

namespace {
// Pre-order over entities active in the hierarchy; `visit` returns true to stop.
template <class F>
bool WalkActive(Entity& e, F& visit) {
  // An entity that is inactive or marked for destruction hides its whole subtree from the search.
  if (!e.activeInHierarchy() || e.destroyRequested()) return false;
  if (visit(e)) return true;
  for (std::size_t i = 0; i < e.childCount(); ++i)
    if (WalkActive(*e.child(i), visit)) return true;
  return false;
}
}  // namespace

Entity* Engine::FindWithTag(std::string_view tag) const {
  Entity* found = nullptr;
  auto visit = [&](Entity& e) {
    if (e.tag() == tag) found = &e;
    return found != nullptr;
  };
  ForEachRoot([&](Entity& root) { return WalkActive(root, visit); });
  return found;
}

std::vector<Entity*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<Entity*> out;
  auto visit = [&](Entity& e) {
    if (e.tag() == tag) out.push_back(&e);
    // Returning false keeps the walk going through all the roots.
    return false;
  };
  ForEachRoot([&](Entity& root) { return WalkActive(root, visit); });
  return out;
}

Entity* Engine::FindByName(std::string_view name) const {
  Entity* found = nullptr;
  auto visit = [&](Entity& e) {
    if (e.name() == name) found = &e;
    return found != nullptr;
  };
  ForEachRoot([&](Entity& root) { return WalkActive(root, visit); });
  return found;
}

Entity* Engine::FindPath(std::string_view path) const {
  // Left to the scenes' own path search, with no test here of whether the entity is active.
  if (Entity* e = active_->FindPath(path)) return e;
  return kept_.FindPath(path);
}

std::vector<Component*> Engine::FindComponentsOfType(const ClassInfo& type) const {
  std::vector<Component*> out;
  auto visit = [&](Entity& e) {
    // Derived classes count as the type asked for. The alive test leaves out components already
    // marked for removal, which stay in the list until the end of the frame.
    for (auto& c : e.components())
      if (c->alive() && c->GetClass().IsA(type)) out.push_back(c.get());
    return false;
  };
  ForEachRoot([&](Entity& root) { return WalkActive(root, visit); });
  return out;
}

}  // namespace sl
