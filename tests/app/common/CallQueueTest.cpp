// Calls on worker threads: the outcome comes back on the GUI thread, only the
// newest request of a target is answered, and a queue that goes away before
// its calls end is never called back.
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include "common/CallQueue.h"
#include "WindowTestSupport.h"

namespace windowtest {
namespace {

using trackdesk::CallQueue;
using trackdesk::Outcome;

TEST(CallQueueTest, DeliversValueOrErrorOnTheReceiversThread) {
  QObject receiver;
  CallQueue queue(&receiver);
  struct Row {
    const char* name;
    bool fail;
  };
  for (const Row& row : {Row{"value", false}, Row{"error", true}}) {
    SCOPED_TRACE(row.name);
    std::optional<Outcome<std::string>> got;
    std::thread::id job_thread;
    bool delivered_on_gui_thread = false;
    queue.Post<std::string>(
        "lookup",
        [&, fail = row.fail]() -> std::string {
          job_thread = std::this_thread::get_id();
          if (fail) throw std::runtime_error("refused");
          return "answer";
        },
        [&](Outcome<std::string> outcome) {
          delivered_on_gui_thread = QThread::currentThread() == receiver.thread();
          got = std::move(outcome);
        });
    EXPECT_EQ(queue.running(), 1);
    EXPECT_TRUE(queue.Waiting("lookup"));
    ASSERT_TRUE(WaitFor([&] { return got.has_value(); }));
    EXPECT_EQ(queue.running(), 0);
    EXPECT_FALSE(queue.Waiting("lookup"));
    EXPECT_NE(job_thread, std::this_thread::get_id());
    EXPECT_TRUE(delivered_on_gui_thread);
    if (row.fail) {
      ASSERT_TRUE(got->error);
      EXPECT_THROW(std::rethrow_exception(got->error), std::runtime_error);
    } else {
      EXPECT_FALSE(got->error);
      EXPECT_EQ(got->value, "answer");
    }
  }
  EXPECT_TRUE(WorkersFinished());
}

// One thread, held at a gate: a request queued behind it is stale before it
// starts and never runs; the held one's answer is stale when it comes back.
// Only the newest request of a target is answered; other targets are not
// touched, and the idle handler runs once everything has come back.
TEST(CallQueueTest, OnlyTheNewestRequestOfATargetIsAnswered) {
  QObject receiver;
  CallQueue queue(&receiver, 1);
  Gate gate;
  std::vector<std::string> ran;  // written by the one worker thread only
  std::vector<std::string> answered;
  int idle = 0;
  queue.SetIdleHandler([&] { ++idle; });
  const auto post = [&](const char* target, std::string name, bool hold) {
    queue.Post<std::string>(
        target,
        [&, name, hold] {
          if (hold) gate.Pass();
          ran.push_back(name);
          return name;
        },
        [&](Outcome<std::string> outcome) { answered.push_back(outcome.value); });
  };
  post("lookup", "lookup 1", true);
  ASSERT_TRUE(WaitFor([&] { return gate.waiting() == 1; }));
  post("lookup", "lookup 2", false);  // waits for the thread, then is outrun
  post("update", "update 1", false);
  post("lookup", "lookup 3", false);
  EXPECT_EQ(queue.running(), 4);
  gate.Open();
  ASSERT_TRUE(WaitFor([&] { return queue.running() == 0; }));
  EXPECT_EQ(ran, (std::vector<std::string>{"lookup 1", "update 1", "lookup 3"}));
  EXPECT_EQ(answered, (std::vector<std::string>{"update 1", "lookup 3"}));
  EXPECT_EQ(idle, 1);

  // Drop: the running request's answer is not delivered.
  Gate second;
  queue.Post<int>("lookup", [&] { second.Pass(); return 1; },
                  [&](Outcome<int>) { answered.push_back("dropped answer"); });
  ASSERT_TRUE(WaitFor([&] { return second.waiting() == 1; }));
  queue.Drop("lookup");
  EXPECT_FALSE(queue.Waiting("lookup"));
  EXPECT_EQ(queue.running(), 1) << "the call itself still runs";
  second.Open();
  ASSERT_TRUE(WaitFor([&] { return queue.running() == 0; }));
  EXPECT_EQ(answered.size(), 2u);
  EXPECT_TRUE(WorkersFinished());
}

TEST(CallQueueTest, RequestsOfDifferentTargetsRunAtTheSameTime) {
  QObject receiver;
  CallQueue queue(&receiver, 2);
  Gate gate;
  int answered = 0;
  for (const char* target : {"issues", "details"}) {
    queue.Post<int>(target, [&] { gate.Pass(); return 0; }, [&](Outcome<int>) { ++answered; });
  }
  EXPECT_TRUE(WaitFor([&] { return gate.waiting() == 2; })) << "the second call waited";
  gate.Open();
  ASSERT_TRUE(WaitFor([&] { return answered == 2; }));
  EXPECT_TRUE(WorkersFinished());
}

// Records on which thread it was destroyed.
struct Held {
  explicit Held(std::atomic<bool>* flag) : destroyed_off_gui(flag) {}
  ~Held() { destroyed_off_gui->store(std::this_thread::get_id() != gui); }
  std::atomic<bool>* destroyed_off_gui;
  std::thread::id gui = std::this_thread::get_id();
};

TEST(CallQueueTest, GoneQueueIsNotCalledBackAndTheJobEndsOnItsThread) {
  Gate gate;
  std::atomic<bool> destroyed_off_gui{false};
  std::atomic<bool> queued_job_ran{false};
  bool called_back = false;
  {
    auto receiver = std::make_unique<QObject>();
    CallQueue queue(receiver.get(), 1);
    auto held = std::make_shared<Held>(&destroyed_off_gui);
    queue.Post<int>(
        "update",
        [&gate, held = std::move(held)] {
          gate.Pass();
          return 1;
        },
        [&](Outcome<int>) { called_back = true; });
    queue.Post<int>(
        "lookup", [&] { queued_job_ran = true; return 2; }, [&](Outcome<int>) { called_back = true; });
    ASSERT_TRUE(WaitFor([&] { return gate.waiting() == 1; }));
    EXPECT_EQ(CallQueue::Unfinished(), 2);
    // The window goes away while its call still runs.
  }
  EXPECT_EQ(CallQueue::Unfinished(), 1) << "the waiting request is dropped with the queue";
  gate.Open();
  ASSERT_TRUE(WorkersFinished());
  QCoreApplication::processEvents();
  EXPECT_FALSE(called_back);
  EXPECT_FALSE(queued_job_ran);
  EXPECT_TRUE(destroyed_off_gui) << "what the job held must end on the worker thread";
}

}  // namespace
}  // namespace windowtest
