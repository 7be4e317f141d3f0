/*
 * Exercises the shared event dispatcher through participants that all append to one log, so a
 * single vector shows who was called and in which order. Names go out with
 * EventCore::instance().sendEvent and come back through the onEvnet override. The onReact hook
 * lets a test change subscriptions, or destroy a participant, while a send is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/core/EventCore.h"

namespace {

// Records every reaction as "<tag>:<name>".
class Listener : public EventCore {
 public:
  Listener(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}
  std::function<void()> onReact;
  void onEvnet(const std::string& type) override {
    log_.push_back(tag_ + ":" + type);
    if (onReact) onReact();
  }

 private:
  std::string tag_;
  // Held by reference, so the log must outlive the listener; the tests declare the log first for
  // that reason.
  std::vector<std::string>& log_;
};

using EventBus = FrameworkTest;

TEST_F(EventBus, SubscribersRunInOrderOncePerParticipantAndName) {
  std::vector<std::string> log;
  Listener a("a", log), b("b", log), c("c", log);
  b.addEventListener("go");
  a.addEventListener("go");
  a.addEventListener("go");  // a second subscription changes nothing
  c.addEventListener("go");
  EventCore::instance().sendEvent("go");
  EXPECT_EQ(log, (std::vector<std::string>{"b:go", "a:go", "c:go"}));
  // The list keeps both entries although only one call was delivered.
  EXPECT_EQ(a.eventList().size(), 2u);

  log.clear();
  a.removeEventListener("go");  // one removal ends the double subscription
  EventCore::instance().sendEvent("go");
  EXPECT_EQ(log, (std::vector<std::string>{"b:go", "c:go"}));
}

TEST_F(EventBus, ChangesDuringADispatchTakeEffectFromTheNext) {
  std::vector<std::string> log;
  Listener a("a", log), b("b", log), late("late", log);
  a.addEventListener("go");
  b.addEventListener("go");
  a.onReact = [&] {
    late.addEventListener("go");
    b.removeEventListener("go");
  };
  EventCore::instance().sendEvent("go");
  // b was removed before its turn and is skipped; late waits for the next send.
  EXPECT_EQ(log, (std::vector<std::string>{"a:go"}));
  log.clear();
  // Without this the second send would subscribe late and remove b again.
  a.onReact = nullptr;
  EventCore::instance().sendEvent("go");
  EXPECT_EQ(log, (std::vector<std::string>{"a:go", "late:go"}));
}

TEST_F(EventBus, CleanedParticipantReceivesNothingAndNeverSubscribesAgain) {
  std::vector<std::string> log;
  Listener a("a", log);
  a.addEventListener("go");
  a.addEventListener("go");
  a.addEventListener("other");
  a.cleanup();
  // Comes after cleanup() on purpose: the empty list below shows this call was ignored.
  a.addEventListener("go");
  EventCore::instance().sendEvent("go");
  EventCore::instance().sendEvent("other");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(a.eventList().empty());
}

TEST_F(EventBus, ParticipantDestroyedDuringADispatchIsNotCalled) {
  std::vector<std::string> log;
  auto victim = std::make_unique<Listener>("victim", log);
  Listener killer("killer", log);
  killer.addEventListener("go");
  victim->addEventListener("go");
  // killer subscribed first, so victim is destroyed before its own turn in the same send.
  killer.onReact = [&] { victim.reset(); };
  EventCore::instance().sendEvent("go");
  EXPECT_EQ(log, (std::vector<std::string>{"killer:go"}));
}

}  // namespace
