// Runs the window's service calls on threads of their own, so that the
// window keeps painting and answering while the service takes its time, and
// hands each outcome back on the GUI thread.
//
// A call cannot be interrupted: a thread blocked in the transport stays
// blocked until the service answers or the transport gives up. So the
// window never waits for one. When the window goes away first, the Worker
// is detached: the outcome is dropped on the worker thread and nothing
// touches the window or Qt again. A process that ends while a call still
// runs must end without static destructors (see LeaveIfCallsRunning in
// Runner.h), since the call may still be using the runtime's registries.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace trackdesk {

template <class R>
struct Outcome {
  R value{};
  std::exception_ptr error;  // set when the job threw; `value` is then empty
};

class Worker {
 public:
  // Outcomes are delivered through the event queue of `receiver`, which
  // must outlive this Worker.
  explicit Worker(QObject* receiver);
  // Detaches from the calls still running; their outcomes are dropped.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs `job` on a new thread. When it has returned or thrown, everything
  // it holds is destroyed on that thread, and then `done` runs on the
  // receiver's thread with the outcome, unless this Worker is gone by then.
  // Throws std::system_error when no thread can be started.
  template <class R>
  void Run(std::function<R()> job, std::function<void(Outcome<R>)> done) {
    Start([job = std::move(job), done = std::move(done)]() mutable -> std::function<void()> {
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

  // Calls started by this Worker whose outcome has not been delivered yet.
  int running() const noexcept { return running_; }

  // Worker threads in the process that have not finished yet, also those of
  // Workers that are gone.
  static int Unfinished() noexcept;

 private:
  struct Link;
  // Runs `task` on a new thread; what it returns is delivered.
  void Start(std::function<std::function<void()>()> task);

  std::shared_ptr<Link> link_;
  int running_ = 0;
};

}  // namespace trackdesk
