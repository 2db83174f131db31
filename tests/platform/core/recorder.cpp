/*
 * Holds the single journal that all recorders write to, and describes which fields and operations
 * of the two test behaviours are reachable by name.
 */
#include "recorder.h"

namespace sl::test {

std::vector<std::string>& Journal() {
  // Created on first use and shared by the whole test program, so entries stay until a test clears
  // them.
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : Journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

SL_DEFINE_COMPONENT(Recorder, Behaviour) {
  b.Field("label", &Recorder::label);
  b.Field("updates", &Recorder::updates);
  b.Operation("Ping", &Recorder::Ping);
  b.Operation("Damage", &Recorder::Damage);
}

SL_DEFINE_COMPONENT(Quiet, Behaviour) {
  b.Operation("Ping", &Quiet::Ping);
}

}  // namespace sl::test
