/*
 * Maps skill words to the enum and back; the match is exact, so "Human" gives empty.
 */
#include "bot/bot_skill.h"

namespace bot {

std::optional<Skill> SkillNamed(std::string_view name) {
  if (name == "perfect") return Skill::kPerfect;
  if (name == "human") return Skill::kHuman;
  return std::nullopt;
}

const char* SkillName(Skill skill) {
  return skill == Skill::kHuman ? "human" : "perfect";
}

}  // namespace bot
