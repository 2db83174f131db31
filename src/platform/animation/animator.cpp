/*
 * Steps a controller's state machine for one object and turns elapsed time into state changes,
 * event messages and a moved pose. Public calls reach the state through Sync, which rebinds when
 * the controller field has changed; the stepping helpers rely on Advance having done that. Advance
 * picks at most one transition, lets Run move clip time and collect events, then calls Pose and
 * finally Deliver. Handlers therefore run after the animator's own state is settled for the step.
 * Enter is the one way into a state, and Take adds the crossfade on top of it.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/entity.h"

namespace sl {

namespace {
// Clip time sums frame steps; an exit point this close counts as reached.
constexpr double kTimeSlack = 1e-9;
// The name getters return references, so the empty answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

SL_DEFINE_COMPONENT(Animator, Behaviour) {
  b.Field("controller", &Animator::controller);
  b.Field("speed", &Animator::speed).AtLeast(0);
  b.Operation("SetBool", &Animator::SetBool);
  b.Operation("SetTrigger", &Animator::SetTrigger);
  b.Operation("ResetTrigger", &Animator::ResetTrigger);
  b.Operation("SetInteger", &Animator::SetInteger);
  b.Operation("SetFloat", &Animator::SetFloat);
  b.Operation("Play", &Animator::Play);
}

void Animator::Awake() {
  AnimationSystem::Of(Engine::Get()).Add(*this);
  Sync();
}

// ---------------------------------------------------------------- parameters

void Animator::Sync() const {
  // Compares pointers only, so the same controller keeps its state and parameter values.
  if (bound_ == controller) return;
  // Must be set before Enter, which looks the state up in bound_.
  bound_ = controller;
  values_.clear();
  state_ = -1;
  time_ = 0;
  fresh_ = false;
  if (!bound_) return;
  // values_ runs parallel to the controller's parameter list: conditions and Parameter index both
  // with the same number.
  for (const auto& p : bound_->parameters()) values_.push_back(p.initial);
  Enter(bound_->defaultState());
}

// The pointer leads into values_, so it holds only until a controller change makes Sync refill the
// vector. A name that exists with another type gives null, just like an unknown name.
double* Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  Sync();
  if (!bound_) return nullptr;
  const int i = bound_->FindParameter(name);
  if (i < 0 || bound_->parameters()[i].type != type) return nullptr;
  return &values_[i];
}

bool Animator::SetBool(const std::string& name, bool value) {
  double* v = Parameter(name, AnimatorParameterType::kBool);
  if (v) *v = value ? 1 : 0;
  return v != nullptr;
}

bool Animator::SetTrigger(const std::string& name) {
  double* v = Parameter(name, AnimatorParameterType::kTrigger);
  if (v) *v = 1;
  return v != nullptr;
}

bool Animator::ResetTrigger(const std::string& name) {
  double* v = Parameter(name, AnimatorParameterType::kTrigger);
  if (v) *v = 0;
  return v != nullptr;
}

bool Animator::SetInteger(const std::string& name, int value) {
  double* v = Parameter(name, AnimatorParameterType::kInt);
  if (v) *v = value;
  return v != nullptr;
}

bool Animator::SetFloat(const std::string& name, float value) {
  double* v = Parameter(name, AnimatorParameterType::kFloat);
  if (v) *v = value;
  return v != nullptr;
}

bool Animator::GetBool(std::string_view name) const {
  const double* v = Parameter(name, AnimatorParameterType::kBool);
  if (!v) v = Parameter(name, AnimatorParameterType::kTrigger);
  return v && *v != 0;
}

int Animator::GetInteger(std::string_view name) const {
  const double* v = Parameter(name, AnimatorParameterType::kInt);
  return v ? static_cast<int>(*v) : 0;
}

float Animator::GetFloat(std::string_view name) const {
  const double* v = Parameter(name, AnimatorParameterType::kFloat);
  return v ? static_cast<float>(*v) : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
  Sync();
  return bound_ && bound_->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- states

void Animator::Enter(int state) const {
  // Also runs when the state is the current one, which restarts it. It is const because Sync,
  // called from const getters, has to enter the default state; the fields it changes are mutable.
  state_ = state;
  time_ = 0;
  fresh_ = true;
  ++entries_;
  // Drops any running crossfade; Take sets up the new one after this call for that reason.
  previous_ = -1;
  posed_ = nullptr;
  const std::optional<AnimatorPose>& pose = bound_->states()[state].pose;
  if (!pose) return;
  // An empty path poses the animator's own object. If no child matches, posed_ stays null and the
  // state runs without moving anything.
  Entity* target = pose->path.empty() ? &entity() : entity().FindChild(pose->path);
  if (!target) return;
  posed_ = target;
  posed_from_position_ = target->transform().localPosition();
  posed_from_rotation_ = target->transform().localRotation();
}

const AnimatorState* Animator::State() const {
  Sync();
  return state_ >= 0 ? &bound_->states()[state_] : nullptr;
}

bool Animator::Play(const std::string& state) {
  Sync();
  const int i = bound_ ? bound_->FindState(state) : -1;
  if (i < 0) return false;
  Enter(i);
  return true;
}

const std::string& Animator::currentStateName() const {
  const AnimatorState* s = State();
  return s ? s->name : kNoName;
}

const std::string& Animator::currentClipName() const {
  const AnimatorState* s = State();
  return s ? s->clip : kNoName;
}

double Animator::currentClipLength() const {
  const AnimatorState* s = State();
  return s ? s->length : 0;
}

double Animator::stateTime() const {
  Sync();
  return state_ >= 0 ? time_ : 0;
}

double Animator::normalizedTime() const {
  const AnimatorState* s = State();
  return s ? time_ / s->length : 0;
}

// ---------------------------------------------------------------- stepping

bool Animator::Holds(const AnimatorTransition& t) const {
  // With no conditions the loop does not run and the transition holds. Values are doubles for each
  // parameter type; an int fits exactly, so testing integers for equality is exact.
  for (const AnimatorCondition& c : t.conditions) {
    const double v = values_[c.parameter];
    bool ok = false;
    switch (c.test) {
      case ConditionTest::kIsTrue:
      case ConditionTest::kTriggerSet:
        ok = v != 0;
        break;
      case ConditionTest::kIsFalse:
        ok = v == 0;
        break;
      case ConditionTest::kGreater:
        ok = v > c.threshold;
        break;
      case ConditionTest::kLess:
        ok = v < c.threshold;
        break;
      case ConditionTest::kEquals:
        ok = v == c.threshold;
        break;
      case ConditionTest::kNotEquals:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Take(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (c.test == ConditionTest::kTriggerSet) values_[c.parameter] = 0;
  // Saved before Enter, which overwrites both the state and its time.
  const int from = state_;
  const double from_time = time_;
  Enter(t.target);
  if (t.duration > 0) {
    previous_ = from;
    previous_time_ = from_time;
    fade_length_ = t.duration;
    fade_time_ = 0;
  }
}

void Animator::RunFade(double seconds) {
  if (previous_ < 0) return;
  fade_time_ += seconds;
  // The fade is measured in animator seconds, but the state left behind plays at its own speed:
  // 0.1 seconds at state speed 2 moves its clip by 0.2.
  previous_time_ += seconds * bound_->states()[previous_].speed;
  if (fade_time_ >= fade_length_) previous_ = -1;
}

AnimatorPlayback Animator::playback() const {
  AnimatorPlayback p;
  p.state = State();
  if (!p.state) return p;
  p.time = time_;
  if (previous_ >= 0) {
    p.previous = &bound_->states()[previous_];
    p.previousTime = previous_time_;
    // fade_length_ is above 0 here, because Take sets previous_ only for a positive duration.
    p.fade = static_cast<float>(std::clamp(fade_time_ / fade_length_, 0.0, 1.0));
  }
  return p;
}

void Animator::Run(double amount, std::vector<Fired>& fired) {
  const AnimatorState& s = bound_->states()[state_];
  const double from = time_;
  const double to = time_ + amount;
  const bool with_start = fresh_;
  // Windows shifted by the slack tile one step onto the next, so an event on a
  // step boundary fires exactly once.
  auto due = [&](double at) {
    // The window leaves out its start and includes its end, except on the first run after entry,
    // when the start counts too. With steps of 0.1, an event at 0.2 fires in the step from 0.1 to
    // 0.2 and not in the next one.
    return (with_start ? at + kTimeSlack > from : at > from + kTimeSlack) && at <= to + kTimeSlack;
  };
  if (!s.events.empty()) {
    if (s.loop) {
      // Clip time is never wrapped, so each loop k puts an event at k * length + its time. With
      // length 1 and a step from 0.9 to 1.1, an event at 0.05 is due at 1.05, in loop 1. The range
      // may be wider than needed; due makes the choice.
      const auto first = static_cast<long long>(std::floor(from / s.length)) - 1;
      const auto last = static_cast<long long>(std::floor((to + kTimeSlack) / s.length));
      for (long long k = first; k <= last; ++k)
        for (const AnimationEvent& e : s.events)
          if (due(static_cast<double>(k) * s.length + e.time)) fired.push_back({&e, &s});
    } else {
      for (const AnimationEvent& e : s.events)
        if (due(e.time)) fired.push_back({&e, &s});
    }
  }
  time_ = to;
  fresh_ = false;
}

void Animator::Advance(double dt) {
  Sync();
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (!bound_ || state_ < 0 || !(dt > 0) || !isActiveAndEnabled()) return;
  // The field's lower limit is declared for reflection, while code can assign speed directly, so a
  // negative value is treated as 0 here. At 0 transitions are still tested and taken, though clip
  // time stands still.
  const double step = dt * std::max(0.0f, speed);
  std::vector<Fired> fired;

  // A transition possible at the start of the step.
  const AnimatorState* s = State();
  const AnimatorTransition* ready = nullptr;
  for (const AnimatorTransition& t : bound_->anyStateTransitions())
    if (t.target != state_ && Holds(t)) {
      ready = &t;
      break;
    }
  if (!ready)
    for (const AnimatorTransition& t : s->transitions)
      if ((!t.exitTime || time_ + kTimeSlack >= *t.exitTime * s->length) && Holds(t)) {
        ready = &t;
        break;
      }
  if (ready) {
    // Take comes first, so the whole step, and the new crossfade with it, belongs to the state
    // entered.
    Take(*ready);
    Run(step * State()->speed, fired);
    RunFade(step);
    Pose();
    Deliver(fired);
    return;
  }

  // Otherwise the earliest exit point passed during the step, if its
  // conditions hold.
  const double amount = step * s->speed;
  const AnimatorTransition* crossed = nullptr;
  double at = 0;
  for (const AnimatorTransition& t : s->transitions) {
    if (!t.exitTime) continue;
    const double point = *t.exitTime * s->length;
    // Points already reached were tried above. At state speed 0 the amount is 0 and no point can
    // pass this test, so the divisions by s->speed below never see zero.
    if (point <= time_ + kTimeSlack || point > time_ + amount + kTimeSlack || !Holds(t)) continue;
    // The strict comparison lets the transition declared first win when two share a point.
    if (!crossed || point < at) {
      crossed = &t;
      at = point;
    }
  }
  if (crossed) {
    // Clip seconds up to the exit point; dividing by the state's speed turns them back into
    // animator seconds. At time 0.9 with speed 2, step 0.1 and a point at 1.0, used is 0.1, which
    // costs 0.05 of the step and leaves 0.05 for the new state.
    const double used = at - time_;
    Run(used, fired);
    // Runs before Take, so this part still advances the older crossfade; the rest goes to the new
    // one.
    RunFade(used / s->speed);
    Take(*crossed);
    const double rest = std::max(0.0, step - used / s->speed);
    Run(rest * State()->speed, fired);
    RunFade(rest);
  } else {
    Run(amount, fired);
    RunFade(step);
  }
  Pose();
  Deliver(fired);
}

void Animator::Pose() {
  // Null also once the posed object is destroyed. When it is set, the current state has a pose,
  // since Enter sets it only then.
  if (!posed_) return;
  const AnimatorState& s = bound_->states()[state_];
  const AnimatorPose& pose = *s.pose;
  // Halfway through the clip t is 0.5 and the object has gone a quarter of the way. Capping at 1
  // makes the last write land exactly on the end placement.
  const float t = static_cast<float>(std::min(1.0, time_ / s.length));
  // A fall gathers speed: the way gone grows with the square of the time.
  const float gone = t * t;
  Transform& at = posed_->transform();
  at.SetLocalRotation(posed_from_rotation_ * glm::slerp(glm::quat(1, 0, 0, 0),
                                                        Transform::RotationFromEuler(pose.rotation),
                                                        gone));
  at.SetLocalPosition(posed_from_position_ + pose.offset * gone);
  if (t >= 1) posed_ = nullptr;  // it has got there
}

void Animator::Deliver(const std::vector<Fired>& fired) {
  if (fired.empty()) return;
  Ref<Animator> self(this);
  // Taken after the step's own transition, so only a state entry made by a handler changes the
  // count.
  const unsigned entries = entries_;
  const AnimatorController* bound = bound_;
  for (const Fired& f : fired) {
    // Checked before each message because the previous handler may have changed any of this. self
    // comes first, as the other tests touch the animator. The controller field is compared
    // directly, since a new one may not have been bound by Sync yet.
    if (!self || !alive() || !isActiveAndEnabled() || entries_ != entries || controller != bound)
      return;
    try {
      entity().SendMessage(f.event->operation, f.event->argument);
    } catch (const ValueError& e) {
      // The handler may have destroyed the animator before throwing, so the path is read only
      // while self still holds.
      const std::string path = self ? entity().Path() : std::string("(destroyed)");
      throw ValueError(path + ": animation event \"" + f.event->operation + "\" of state \"" +
                       f.state->name + "\" in controller \"" + bound->name() + "\": " + e.what());
    }
  }
}

}  // namespace sl
