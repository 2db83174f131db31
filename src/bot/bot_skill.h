#pragma once
// How well the autoplay bot plays. `kPerfect` sees all round, turns fast,
// fires the moment it is on target and puts every round where it aims.
// `kHuman` plays as a person with a phone would: it notices a foe in front
// of it (a 90-degree view), one near enough to hear, or the ones in sight
// when it is hit; it waits a reaction time before it fires at a foe newly
// in sight; it turns at most 180 degrees a second; and where it aims is off
// by an error that grows with the distance and with the target's motion
// across the view. Its chances are drawn from the run's seed.

#include <optional>
#include <string_view>

namespace bot {

enum class Skill { kPerfect, kHuman };

// "perfect" or "human"; empty for any other word.
std::optional<Skill> SkillNamed(std::string_view name);
const char* SkillName(Skill skill);

}  // namespace bot
