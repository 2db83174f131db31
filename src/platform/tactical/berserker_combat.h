#pragma once
// The berserker's fight, one frame at a time (see AgentAI): straight at the
// threat, firing whenever it sees the target, halting close to it.

namespace sl {

class AgentAI;

class BerserkerCombat {
 public:
  static void Step(AgentAI& ai, double now);
};

}  // namespace sl
