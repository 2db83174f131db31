#pragma once
// The tactical AI package's two kinds of fighter and its idle behaviours.
// Their numbers are what scenes and spawners write into an agent.

namespace sl {

// How an agent fights once it knows of its target.
enum class AIType : int {
  kBerserker = 0,  // closes in and fires, never hides
  kTactical = 1,   // takes cover facing the threat, peeks and fires, moves when flanked
};

// What an agent does while it knows of no target.
enum class IdleBehaviour : int {
  kSearch = 1,  // roams round the place its target was last known to be (or is)
  kPatrol = 2,  // walks a patrol route of scene waypoints
  kWander = 3,  // roams round where it started
};

// Where a squad captain sends a member in a fight.
enum class SquadOrder : int {
  kNone = 0,      // fight on its own
  kFlank = 1,     // go round the threat's side
  kSuppress = 2,  // hold and keep firing at the threat, seen or not
};

}  // namespace sl
