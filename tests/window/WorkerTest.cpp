// Calls on worker threads: the outcome comes back on the GUI thread, and a
// Worker that goes away before its call ends is never called back.
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include "Worker.h"
#include "WindowTestSupport.h"

namespace windowtest {
namespace {

using trackdesk::Outcome;
using trackdesk::Worker;

TEST(WorkerTest, DeliversValueOrErrorOnTheReceiversThread) {
  QObject receiver;
  Worker worker(&receiver);
  struct Row {
    const char* name;
    bool fail;
  };
  for (const Row& row : {Row{"value", false}, Row{"error", true}}) {
    SCOPED_TRACE(row.name);
    std::optional<Outcome<std::string>> got;
    std::thread::id job_thread;
    bool delivered_on_gui_thread = false;
    worker.Run<std::string>(
        [&, fail = row.fail]() -> std::string {
          job_thread = std::this_thread::get_id();
          if (fail) throw std::runtime_error("refused");
          return "answer";
        },
        [&](Outcome<std::string> outcome) {
          delivered_on_gui_thread = QThread::currentThread() == receiver.thread();
          got = std::move(outcome);
        });
    EXPECT_EQ(worker.running(), 1);
    ASSERT_TRUE(WaitFor([&] { return got.has_value(); }));
    EXPECT_EQ(worker.running(), 0);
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

// Records on which thread it was destroyed.
struct Held {
  explicit Held(std::atomic<bool>* flag) : destroyed_off_gui(flag) {}
  ~Held() { destroyed_off_gui->store(std::this_thread::get_id() != gui); }
  std::atomic<bool>* destroyed_off_gui;
  std::thread::id gui = std::this_thread::get_id();
};

TEST(WorkerTest, GoneWorkerIsNotCalledBackAndTheJobEndsOnItsThread) {
  Gate gate;
  std::atomic<bool> destroyed_off_gui{false};
  bool called_back = false;
  {
    auto receiver = std::make_unique<QObject>();
    Worker worker(receiver.get());
    auto held = std::make_shared<Held>(&destroyed_off_gui);
    worker.Run<int>(
        [&gate, held = std::move(held)] {
          gate.Pass();
          return 1;
        },
        [&](Outcome<int>) { called_back = true; });
    ASSERT_TRUE(WaitFor([&] { return gate.waiting() == 1; }));
    // The window goes away while its call still runs.
  }
  EXPECT_EQ(Worker::Unfinished(), 1);
  gate.Open();
  ASSERT_TRUE(WorkersFinished());
  QCoreApplication::processEvents();
  EXPECT_FALSE(called_back);
  EXPECT_TRUE(destroyed_off_gui) << "what the job held must end on the worker thread";
}

}  // namespace
}  // namespace windowtest
