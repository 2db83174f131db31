// The automation script's steps on objects and their components: expect
// position, rotation, distance, enabled and absent; enable, show and hide
// (docs/automation.md). All run on the engine core alone.

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

constexpr double kDefaultTolerance = 0.001;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Four decimals are plenty for a report, and keep float noise (and -0) out
// of it: a world position read back as 2.9999998 shows as 3.
std::string Number(double v) {
  return Value(std::round(v * 1e4) / 1e4 + 0.0).ToText();
}

std::string Vector(glm::dvec3 v) {
  return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

glm::dvec3 WantedVector(const ScriptStep& step) {
  return {step.Real(1), step.Real(2), step.Real(3)};
}

double Tolerance(const ScriptStep& step) {
  return step.args.size() > 4 ? step.Real(4) : kDefaultTolerance;
}

void ExpectPosition(StepContext& context, const ScriptStep& step) {
  const Entity& e = context.FindObject(step.Word(0));
  const glm::dvec3 got = e.transform().position();
  const glm::dvec3 want = WantedVector(step);
  const double off = glm::distance(got, want);
  if (off <= Tolerance(step)) return;
  throw StepFailure("expected " + Quoted(step.Word(0)) + " at " + Vector(want) + " (within " +
                    Number(Tolerance(step)) + "), got " + Vector(got) + " (" + Number(off) +
                    " away)");
}

// Degrees between two rotations, worked in doubles: the angle of a small
// difference read through its cosine alone would lose most of its digits.
double DegreesBetween(glm::quat a, glm::quat b) {
  const glm::dquat d = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
  const double sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return glm::degrees(2 * std::atan2(sine, std::fabs(d.w)));
}

void ExpectRotation(StepContext& context, const ScriptStep& step) {
  const Entity& e = context.FindObject(step.Word(0));
  const glm::dvec3 want = WantedVector(step);
  const glm::quat got = e.transform().rotation();
  const double off = DegreesBetween(got, Transform::RotationFromEuler(glm::vec3(want)));
  if (off <= Tolerance(step)) return;
  throw StepFailure("expected " + Quoted(step.Word(0)) + " rotated " + Vector(want) + " (within " +
                    Number(Tolerance(step)) + " degrees), got " +
                    Vector(Transform::EulerFromRotation(got)) + " (" + Number(off) +
                    " degrees off)");
}

bool Holds(const std::string& op, double got, double want) {
  if (op == "<") return got < want;
  if (op == "<=") return got <= want;
  if (op == ">") return got > want;
  if (op == ">=") return got >= want;
  return std::fabs(got - want) <= kDefaultTolerance;
}

void ExpectDistance(StepContext& context, const ScriptStep& step) {
  const Entity& a = context.FindObject(step.Word(0));
  const Entity& b = context.FindObject(step.Word(1));
  const double got =
      glm::distance(glm::dvec3(a.transform().position()), glm::dvec3(b.transform().position()));
  const std::string& op = step.Word(2);
  if (Holds(op, got, step.Real(3))) return;
  throw StepFailure("expected the distance from " + Quoted(step.Word(0)) + " to " +
                    Quoted(step.Word(1)) + " to be " + op + " " + Number(step.Real(3)) + ", got " +
                    Number(got));
}

bool EnabledOf(Component& component, const EnabledFlag& flag) {
  if (flag.field) return flag.field->get(component).As<bool>();
  return component.AsBehaviour()->enabled();
}

void ExpectEnabled(StepContext& context, const ScriptStep& step) {
  const auto& flag = step.Prepared<EnabledFlag>();
  Component& component = context.FindComponent(step.Word(0), *flag.type);
  const bool want = step.Word(2) == "yes";
  if (EnabledOf(component, flag) == want) return;
  throw StepFailure("expected " + flag.type->name + " on " + Quoted(step.Word(0)) +
                    (want ? " enabled" : " disabled") + ", got " + (want ? "disabled" : "enabled"));
}

void Enable(StepContext& context, const ScriptStep& step) {
  const auto& flag = step.Prepared<EnabledFlag>();
  Component& component = context.FindComponent(step.Word(0), *flag.type);
  const bool on = step.Word(2) == "on";
  if (flag.field)
    flag.field->set(component, Value(on));
  else
    component.AsBehaviour()->SetEnabled(on);
}

void Show(StepContext& context, const ScriptStep& step) {
  context.FindObject(step.Word(0)).SetActive(true);
}

void Hide(StepContext& context, const ScriptStep& step) {
  context.FindObject(step.Word(0)).SetActive(false);
}

// An object destroyed during the last frame is gone; one destroyed between
// frames (by a step), with all below it, goes at the end of the next frame,
// and counts as gone.
bool Destroyed(const Entity& e) {
  for (const Entity* at = &e; at; at = at->parent())
    if (at->destroyRequested()) return true;
  return false;
}

void ExpectAbsent(StepContext& context, const ScriptStep& step) {
  const Entity* e = context.engine().FindPath(step.Word(0));
  if (!e || Destroyed(*e)) return;
  throw StepFailure("expected no object " + Quoted(step.Word(0)) + ", got one (" +
                    (e->activeInHierarchy() ? "active" : "inactive") + ")");
}

}  // namespace

void InstallObjectSteps(StepTable& steps) {
  steps.SetHandler("expect position", ExpectPosition);
  steps.SetHandler("expect rotation", ExpectRotation);
  steps.SetHandler("expect distance", ExpectDistance);
  steps.SetHandler("expect enabled", ExpectEnabled);
  steps.SetHandler("enable", Enable);
  steps.SetHandler("show", Show);
  steps.SetHandler("hide", Hide);
  steps.SetHandler("expect absent", ExpectAbsent);
}

}  // namespace sl::app
