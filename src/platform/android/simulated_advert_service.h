#pragma once
// The advert service of the Android side, simulated for runs off the phone
// (the desktop, headless runs, tests). It stands where the native ad bridge
// stands on the phone and keeps the activity contract: the static text
// fields it is given, every method call it receives (recorded, in order), and
// the reply to a rewarded advert ("ADShowReward"), sent as a text message to
// the bridge object's reply operation.
//
// How it answers a rewarded advert is its AdvertAnswer: "Reward" or the
// failure text kReplyDelay seconds of unscaled time after the request, or
// nothing until Reply is called (the automation script's `reply` step). Any
// call, and any static field read, can be told to fail, as the platform side
// may throw.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/advert_answer.h"
#include "platform/android/platform_call.h"

namespace sl {

class SimulatedAdvertService {
 public:
  static constexpr std::string_view kRewardMethod = "ADShowReward";
  static constexpr std::string_view kRewardReply = "Reward";
  // Contains "fail", as every failure reply of the activity contract does.
  static constexpr std::string_view kFailureReply = "ad_failed";
  // Seconds of unscaled (frame) time from a rewarded advert's request to the
  // automatic reply. Unscaled, because the game sets the time scale to 0
  // while an advert shows; short, so that scripts and tests stay quick.
  static constexpr double kReplyDelay = 0.5;
  // Where the Android side addresses its replies: a root object of this name
  // and its components' operation of this name (one text argument).
  static constexpr std::string_view kDefaultReplyObject = "AdEmpty";
  static constexpr std::string_view kDefaultReplyOperation = "ReceiveRewardFromAndroid";

  // Hands a reply to the game now; returns whether any component answered.
  using Deliverer = std::function<bool(std::string_view object, std::string_view operation,
                                       std::string_view text)>;

  void SetAnswer(AdvertAnswer answer) { answer_ = answer; }
  AdvertAnswer answer() const { return answer_; }
  // Unset fields read none.
  void SetStaticText(std::string field, std::optional<std::string> value);
  // Calls of this method, or reads of this static field, throw PlatformCallError.
  void SetFailing(std::string name, bool failing = true);
  void SetReplyTarget(std::string object, std::string operation);
  const std::string& replyObject() const { return reply_object_; }
  const std::string& replyOperation() const { return reply_operation_; }
  void SetDeliverer(Deliverer deliverer) { deliverer_ = std::move(deliverer); }

  // --- what the game does; each throws PlatformCallError when told to fail ---
  // Recorded in staticReads(), failing or not.
  std::optional<std::string> ReadStaticText(std::string_view field);
  // Recorded in calls(), failing or not; a rewarded advert that does not fail
  // queues its automatic reply (unless the answer is Manual).
  void Receive(PlatformCall call);

  // --- replies ---
  // Sends `text` now, whatever was asked.
  bool Reply(std::string_view text, double now);
  // Sends the automatic replies due at `now` (unscaled seconds), oldest first.
  void SendDue(double now);
  std::size_t pendingReplies() const { return pending_.size(); }

  // --- what happened ---
  const std::vector<PlatformCall>& calls() const { return calls_; }
  const std::vector<std::string>& staticReads() const { return static_reads_; }
  const std::vector<PlatformReply>& replies() const { return replies_; }
  // The calls received since the previous TakeUnchecked (or since the start);
  // the next one starts after them.
  std::vector<PlatformCall> TakeUnchecked();

 private:
  struct Pending {
    double due;
    std::string text;
  };

  AdvertAnswer answer_ = AdvertAnswer::Reward;
  std::map<std::string, std::string, std::less<>> static_texts_;
  std::set<std::string, std::less<>> failing_;
  std::string reply_object_{kDefaultReplyObject};
  std::string reply_operation_{kDefaultReplyOperation};
  Deliverer deliverer_;
  std::vector<Pending> pending_;  // in due order: the delay is one for all
  std::vector<PlatformCall> calls_;
  std::vector<std::string> static_reads_;
  std::vector<PlatformReply> replies_;
  std::size_t checked_ = 0;  // calls_ before this were taken by TakeUnchecked
};

}  // namespace sl
