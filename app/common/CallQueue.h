// Runs a window's service calls on a few worker threads, so that the window
// keeps painting and answering while the service takes its time, and hands
// each outcome back on the GUI thread.
//
// Every request names a target: what its answer is for ("lookup", "update",
// a panel of the desk). Each request starts a new generation of its target,
// and only the answer of a target's newest request is delivered: an older
// answer that comes back later is dropped here, and an older request that
// has not started yet never runs. So a window never checks whether an
// answer is still wanted.
//
// A call cannot be interrupted: a thread blocked in the transport stays
// blocked until the service answers or the transport gives up. So the
// window never waits for one. When the queue goes away first, requests not
// started yet are dropped and the running ones are detached: their outcome
// is dropped on the worker thread and nothing touches the window or Qt
// again. A process that ends while a call still runs must end without
// static destructors (see LeaveIfCallsRunning in Runner.h), since the call
// may still be using the runtime's registries.
//
// All members are for the receiver's thread, except Unfinished().
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class QObject;

namespace trackdesk {

template <class R>
struct Outcome {
  R value{};
  std::exception_ptr error;  // set when the job threw; `value` is then empty
};

class CallQueue {
 public:
  static constexpr int kDefaultThreads = 3;

  // Outcomes are delivered through the event queue of `receiver`, which
  // must outlive this queue. At most `threads` calls run at once; the
  // threads are started as requests come.
  explicit CallQueue(QObject* receiver, int threads = kDefaultThreads);
  // Drops the requests that have not started and detaches from the running
  // ones; no outcome is delivered after this.
  ~CallQueue();
  CallQueue(const CallQueue&) = delete;
  CallQueue& operator=(const CallQueue&) = delete;

  // Queues `job` for `target` as the target's newest request. When the job
  // has returned or thrown, everything it holds is destroyed on its worker
  // thread, and then `done` runs on the receiver's thread with the outcome,
  // unless a newer request for the same target was posted or the target was
  // dropped meanwhile, or the queue is gone. Throws std::system_error when
  // no worker thread runs and none can be started; nothing is queued then.
  template <class R>
  void Post(std::string_view target, std::function<R()> job,
            std::function<void(Outcome<R>)> done) {
    Enqueue(target, [job = std::move(job), done = std::move(done)]() mutable
                -> std::function<void()> {
      auto outcome = std::make_shared<Outcome<R>>();
      try {
        outcome->value = job();
      } catch (...) {
        outcome->error = std::current_exception();
      }
      job = nullptr;  // the port and whatever else the job holds end here
      return [done = std::move(done), outcome] { done(std::move(*outcome)); };
    });
  }

  // Makes every request of `target` posted so far stale: none of their
  // answers is delivered, and those not started never run.
  void Drop(std::string_view target);

  // Requests posted whose answer has not come back yet, delivered or
  // dropped: the calls this queue still has running or waiting, stale ones
  // included.
  int running() const noexcept { return running_; }

  // True while the newest request for `target` has not been answered.
  bool Waiting(std::string_view target) const;

  // Runs `handler` on the receiver's thread each time running() falls to 0,
  // after the last answer was delivered or dropped.
  void SetIdleHandler(std::function<void()> handler) { on_idle_ = std::move(handler); }

  // Calls in the process that are running or waiting for a thread, also
  // those of queues that are gone. Any thread.
  static int Unfinished() noexcept;

 private:
  struct Shared;
  using Task = std::function<std::function<void()>()>;
  void Enqueue(std::string_view target, Task task);
  // Called on the receiver's thread when a request of `target` with
  // `generation` has come back; true when its answer is to be delivered.
  bool Returned(const std::string& target, std::uint64_t generation);

  std::shared_ptr<Shared> shared_;
  int running_ = 0;
  std::function<void()> on_idle_;
  // Per target: the generation of its newest request and whether that one
  // is still out.
  struct TargetState {
    std::uint64_t generation = 0;
    bool waiting = false;
  };
  std::map<std::string, TargetState, std::less<>> targets_;
};

}  // namespace trackdesk
