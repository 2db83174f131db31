// The automation script's steps on objects and their components: expect
// position, rotation, distance, enabled, absent, layer, component and count;
// enable, show and hide (docs/automation.md). All run on the engine core alone.

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/script_path.h"
#include "app/script/step_context.h"
#include "app/script/step_words.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

std::string Number(double v) {
  return ShownNumber(v);
}

std::string Vector(glm::dvec3 v) {
  return ShownVector(v);
}

// Arguments 1 to 3, because argument 0 is the object's path.
glm::dvec3 WantedVector(const ScriptStep& step) {
  return {step.Real(1), step.Real(2), step.Real(3)};
}

// The tolerance is the optional fifth argument. Position and rotation checks share this, so the
// same default counts as a distance in one and as degrees in the other.
double Tolerance(const ScriptStep& step) {
  return step.args.size() > 4 ? step.Real(4) : kDefaultTolerance;
}

void ExpectPosition(StepContext& context, const ScriptStep& step) {
  const Entity& e = context.FindObject(step.Word(0));
  const glm::dvec3 got = e.transform().position();
  const glm::dvec3 want = WantedVector(step);
  // A straight-line distance, not a limit for each axis: being 0.3 off on x and 0.4 off on y makes
  // 0.5, which fails a tolerance of 0.4.
  const double off = glm::distance(got, want);
  // A distance equal to the tolerance passes. A position that is not a number fails, since the
  // comparison is then false.
  if (off <= Tolerance(step)) return;
  throw StepFailure("expected " + Quoted(step.Word(0)) + " at " + Vector(want) + " (within " +
                    Number(Tolerance(step)) + "), got " + Vector(got) + " (" + Number(off) +
                    " away)");
}

// Degrees between two rotations, worked in doubles: the angle of a small
// difference read through its cosine alone would lose most of its digits.
double DegreesBetween(glm::quat a, glm::quat b) {
  // The rotation that leads from a to b. The conjugate stands in for the inverse, which holds for
  // unit quaternions; equal rotations give w = 1 and a zero vector part.
  const glm::dquat d = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
  // For a unit quaternion the length of the vector part is the sine of half the angle, and w is
  // its cosine.
  const double sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A quaternion and its negative are the same rotation, so the sign of w is dropped and the
  // result stays between 0 and 180. A turn of 270 degrees has sine 0.707 and w -0.707;
  // atan2(0.707, 0.707) is 45 degrees, doubled to 90, the shorter way round.
  return glm::degrees(2 * std::atan2(sine, std::fabs(d.w)));
}

void ExpectRotation(StepContext& context, const ScriptStep& step) {
  const Entity& e = context.FindObject(step.Word(0));
  const glm::dvec3 want = WantedVector(step);
  const glm::quat got = e.transform().rotation();
  // Compared as rotations and not angle by angle, so a wanted 370 degrees about one axis matches
  // 10. For the same reason the angles in the report, worked back from the quaternion, may differ
  // from those a script would write for that rotation.
  const double off = DegreesBetween(got, Transform::RotationFromEuler(glm::vec3(want)));
  if (off <= Tolerance(step)) return;
  throw StepFailure("expected " + Quoted(step.Word(0)) + " rotated " + Vector(want) + " (within " +
                    Number(Tolerance(step)) + " degrees), got " +
                    Vector(Transform::EulerFromRotation(got)) + " (" + Number(off) +
                    " degrees off)");
}

void ExpectDistance(StepContext& context, const ScriptStep& step) {
  const Entity& a = context.FindObject(step.Word(0));
  const Entity& b = context.FindObject(step.Word(1));
  // Widened to doubles before subtracting, so the subtraction adds no float rounding of its own.
  const double got =
      glm::distance(glm::dvec3(a.transform().position()), glm::dvec3(b.transform().position()));
  const std::string& op = step.Word(2);
  // The measured distance is the left operand: with < and 5, a distance of 4 passes.
  if (Compares(op, got, step.Real(3))) return;
  throw StepFailure("expected the distance from " + Quoted(step.Word(0)) + " to " +
                    Quoted(step.Word(1)) + " to be " + op + " " + Number(step.Real(3)) + ", got " +
                    Number(got));
}

// Some classes keep their enabled state in a field, and the others are asked as a behaviour.
// AsBehaviour is used without a null check, so a flag with no field must belong to a class that is
// a behaviour.
bool EnabledOf(Component& component, const EnabledFlag& flag) {
  if (flag.field) return flag.field->get(component).As<bool>();
  return component.AsBehaviour()->enabled();
}

// Looks at the component's own flag, whatever the active state of the object it sits on.
void ExpectEnabled(StepContext& context, const ScriptStep& step) {
  const auto& flag = step.Prepared<EnabledFlag>();
  Component& component = context.FindComponent(step.Word(0), *flag.type);
  const bool want = step.Word(2) == "yes";
  if (EnabledOf(component, flag) == want) return;
  throw StepFailure("expected " + flag.type->name + " on " + Quoted(step.Word(0)) +
                    (want ? " enabled" : " disabled") + ", got " + (want ? "disabled" : "enabled"));
}

// Chooses between field and behaviour just as EnabledOf does. Keep the two in step, or a check
// after this step would read a different flag from the one written here.
void Enable(StepContext& context, const ScriptStep& step) {
  const auto& flag = step.Prepared<EnabledFlag>();
  Component& component = context.FindComponent(step.Word(0), *flag.type);
  const bool on = step.Word(2) == "on";
  if (flag.field)
    flag.field->set(component, Value(on));
  else
    component.AsBehaviour()->SetEnabled(on);
}

// Switches on this object alone; under an inactive parent it still fails a check for being active.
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
  // Climbs to the root because the request may stand on an ancestor only: after Boss is destroyed
  // by a step, Boss/Model can still be found and carries no request itself.
  for (const Entity* at = &e; at; at = at->parent())
    if (at->destroyRequested()) return true;
  return false;
}

void ExpectAbsent(StepContext& context, const ScriptStep& step) {
  // Uses Find and not FindObject, as a missing object is the passing case here.
  const Entity* e = ScriptPath::Find(context.engine(), step.Word(0));
  if (!e || Destroyed(*e)) return;
  throw StepFailure("expected no object " + Quoted(step.Word(0)) + ", got one (" +
                    (e->activeInHierarchy() ? "active" : "inactive") + ")");
}

void ExpectLayer(StepContext& context, const ScriptStep& step) {
  const Entity& e = context.FindObject(step.Word(0));
  // Kept in 64 bits, so an oversized number in the script mismatches instead of wrapping round to
  // a real layer.
  const std::int64_t want = step.Int(1);
  if (e.layer() == want) return;
  throw StepFailure("expected " + Quoted(step.Word(0)) + " on layer " + std::to_string(want) +
                    ", got " + std::to_string(e.layer()));
}

// A component of the class or of one built on it, as the steps that find a
// component take it; one removed during the frame is gone.
void ExpectComponent(StepContext& context, const ScriptStep& step) {
  const Entity& e = context.FindObject(step.Word(0));
  const ClassInfo& type = *step.Prepared<const ClassInfo*>();
  const bool want = step.Word(2) == "yes";
  const Component* found = e.GetComponent(type);
  if ((found != nullptr) == want) return;
  // Names the class of the component that was found, which may be one built on the class the
  // script asked about.
  throw StepFailure("expected " + std::string(want ? "a " : "no ") + type.name + " on " +
                    Quoted(step.Word(0)) + ", got " +
                    (found ? "one (" + found->GetClass().name + ")" : std::string("none")));
}

void ExpectCount(StepContext& context, const ScriptStep& step) {
  // Counts without FindObject, so a path that matches nothing is a number to compare and not a
  // failure in itself; this lets a script expect 0.
  const std::size_t got = ScriptPath::Count(context.engine(), step.Word(0));
  // Made unsigned to compare with the count; a negative number would wrap to a huge one and never
  // match.
  const auto want = static_cast<std::uint64_t>(step.Int(1));
  if (got == want) return;
  throw StepFailure("expected " + std::to_string(want) + (want == 1 ? " object" : " objects") +
                    " at " + Quoted(step.Word(0)) + ", got " + std::to_string(got));
}

}  // namespace

// Registers handlers only; the steps' syntax must be in the table's grammar under these same
// names.
void InstallObjectSteps(StepTable& steps) {
  steps.SetHandler("expect position", ExpectPosition);
  steps.SetHandler("expect rotation", ExpectRotation);
  steps.SetHandler("expect distance", ExpectDistance);
  steps.SetHandler("expect enabled", ExpectEnabled);
  steps.SetHandler("enable", Enable);
  steps.SetHandler("show", Show);
  steps.SetHandler("hide", Hide);
  steps.SetHandler("expect absent", ExpectAbsent);
  steps.SetHandler("expect layer", ExpectLayer);
  steps.SetHandler("expect component", ExpectComponent);
  steps.SetHandler("expect count", ExpectCount);
}

}  // namespace sl::app
