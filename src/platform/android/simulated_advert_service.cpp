/*
 * Logs what the game asks of the advert service and answers rewarded adverts after a delay.
 * Receive logs a call, then throws, queues a reply or does neither. SendDue must be given the same
 * unscaled clock that stamped the calls; it moves due replies out of the queue to Reply, which
 * hands them to the deliverer and logs the outcome.
 */
#include "platform/android/simulated_advert_service.h"

#include "platform/android/platform_call_error.h"

namespace sl {
namespace {
// Frame times are sums of 1/fps; a reply due at exactly a frame's time must
// not slip to the next frame through rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void SimulatedAdvertService::SetStaticText(std::string field, std::optional<std::string> value) {
  if (value)
    static_texts_[std::move(field)] = std::move(*value);
  else
    static_texts_.erase(field);
}

void SimulatedAdvertService::SetFailing(std::string name, bool failing) {
  if (failing)
    failing_.insert(std::move(name));
  else
    failing_.erase(name);
}

void SimulatedAdvertService::SetReplyTarget(std::string object, std::string operation) {
  reply_object_ = std::move(object);
  reply_operation_ = std::move(operation);
}

std::optional<std::string> SimulatedAdvertService::ReadStaticText(std::string_view field) {
  static_reads_.emplace_back(field);
  if (failing_.contains(field))
    throw PlatformCallError("reading the static field \"" + std::string(field) + "\" failed");
  auto it = static_texts_.find(field);
  if (it == static_texts_.end()) return std::nullopt;
  return it->second;
}

void SimulatedAdvertService::Receive(PlatformCall call) {
  calls_.push_back(call);
  if (failing_.contains(call.method))
    throw PlatformCallError("the call " + call.Describe() + " failed");
  if (call.method != kRewardMethod || answer_ == AdvertAnswer::Manual) return;
  // The reply text is chosen now, so a later SetAnswer does not change a queued reply. A request
  // made at 2.0 s falls due at 2.5 s.
  pending_.push_back({call.unscaledTime + kReplyDelay,
                      std::string(answer_ == AdvertAnswer::Reward ? kRewardReply : kFailureReply)});
}

bool SimulatedAdvertService::Reply(std::string_view text, double now) {
  // Without a deliverer the reply is still logged, as undelivered.
  const bool delivered = deliverer_ && deliverer_(reply_object_, reply_operation_, text);
  replies_.push_back({std::string(text), delivered, now});
  return delivered;
}

void SimulatedAdvertService::SendDue(double now) {
  // A reply may lead the game to a new request; that one waits its own delay.
  std::size_t due = 0;
  while (due < pending_.size() && pending_[due].due <= now + kTimeSlack) ++due;
  if (due == 0) return;
  // Due replies leave the queue before any is sent: a receiver may call back into Receive, and its
  // push_back could invalidate references into pending_.
  std::vector<Pending> sending(pending_.begin(), pending_.begin() + static_cast<long>(due));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(due));
  for (const Pending& p : sending) Reply(p.text, now);
}

// checked_ is an index into calls_, so it relies on calls_ only growing. With 5 calls logged and 3
// taken, this returns the last 2 and sets checked_ to 5.
std::vector<PlatformCall> SimulatedAdvertService::TakeUnchecked() {
  std::vector<PlatformCall> out(calls_.begin() + static_cast<long>(checked_), calls_.end());
  checked_ = calls_.size();
  return out;
}

}  // namespace sl
