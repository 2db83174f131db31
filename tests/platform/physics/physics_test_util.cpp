/*
 * Gives the trigger journal its handlers: each raises its own count and appends the event with the
 * other object's name, so tests can check totals and order.
 */
#include "physics_test_util.h"

namespace sl::physics_test {

SL_DEFINE_COMPONENT(TriggerJournal, Behaviour) {}
SL_DEFINE_COMPONENT(StepCounter, Behaviour) {}

void TriggerJournal::OnTriggerEnter(Collider& other) {
  ++enters;
  log.push_back("Enter:" + other.entity().name());
}
void TriggerJournal::OnTriggerStay(Collider& other) {
  ++stays;
  log.push_back("Stay:" + other.entity().name());
}
void TriggerJournal::OnTriggerExit(Collider& other) {
  ++exits;
  log.push_back("Exit:" + other.entity().name());
}

}  // namespace sl::physics_test
