#include "common/CallQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QMetaObject>
#include <QObject>

namespace trackdesk {

namespace {

std::atomic<int> g_unfinished{0};

}  // namespace

// What the worker threads share with their queue. `receiver` and `queue`
// are cleared under the lock when the queue goes away, so a thread either
// posts an answer before that or not at all.
struct CallQueue::Shared {
  struct Request {
    std::string target;
    std::uint64_t generation = 0;
    Task task;
  };

  std::mutex mutex;
  std::condition_variable work;
  std::deque<Request> requests;
  // The newest generation of each target; a request of an older one is
  // stale and does not run.
  std::map<std::string, std::uint64_t, std::less<>> newest;
  QObject* receiver = nullptr;
  CallQueue* queue = nullptr;  // read on the receiver's thread only
  bool closed = false;
  int threads = 0;
  int idle = 0;
  int max_threads = 1;

  // The loop of one worker thread: takes requests until the queue closes.
  static void Serve(const std::shared_ptr<Shared>& shared);
};

void CallQueue::Shared::Serve(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    std::unique_lock lock(shared->mutex);
    ++shared->idle;
    shared->work.wait(lock, [&] { return shared->closed || !shared->requests.empty(); });
    --shared->idle;
    if (shared->requests.empty()) {  // closed, and nothing left to do
      --shared->threads;
      return;
    }
    Request request = std::move(shared->requests.front());
    shared->requests.pop_front();
    const auto newest = shared->newest.find(request.target);
    const bool stale = newest == shared->newest.end() || newest->second != request.generation;
    lock.unlock();

    std::function<void()> deliver;
    if (!stale) deliver = request.task();
    request.task = nullptr;

    lock.lock();
    if (shared->receiver) {
      // A posted call whose receiver is destroyed before it runs is
      // discarded with the receiver's other pending events; `queue` is
      // checked again when it runs, for the queue itself.
      QMetaObject::invokeMethod(
          shared->receiver,
          [shared, target = std::move(request.target), generation = request.generation,
           deliver = std::move(deliver)] {
            CallQueue* queue = shared->queue;
            if (!queue) return;
            if (queue->Returned(target, generation) && deliver) deliver();
            if (queue == shared->queue && queue->running_ == 0 && queue->on_idle_) {
              queue->on_idle_();
            }
          },
          Qt::QueuedConnection);
    }
    lock.unlock();
    deliver = nullptr;
    --g_unfinished;
  }
}

CallQueue::CallQueue(QObject* receiver, int threads) : shared_(std::make_shared<Shared>()) {
  shared_->receiver = receiver;
  shared_->queue = this;
  shared_->max_threads = threads > 0 ? threads : 1;
}

CallQueue::~CallQueue() {
  std::deque<Shared::Request> unstarted;
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
    shared_->queue = nullptr;
    shared_->closed = true;
    unstarted.swap(shared_->requests);
    g_unfinished -= static_cast<int>(unstarted.size());
  }
  shared_->work.notify_all();
  // `unstarted` ends here, on this thread: none of those jobs ever ran.
}

int CallQueue::Unfinished() noexcept { return g_unfinished.load(); }

void CallQueue::Enqueue(std::string_view target, Task task) {
  TargetState& state = targets_[std::string(target)];
  const std::uint64_t generation = state.generation + 1;
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->requests.push_back({std::string(target), generation, std::move(task)});
    if (shared_->idle < static_cast<int>(shared_->requests.size()) &&
        shared_->threads < shared_->max_threads) {
      try {
        std::thread([shared = shared_] { Shared::Serve(shared); }).detach();
        ++shared_->threads;
      } catch (...) {
        if (shared_->threads == 0) {
          shared_->requests.pop_back();
          throw;
        }
        // The threads already running take it in turn.
      }
    }
    shared_->newest[std::string(target)] = generation;
    ++g_unfinished;
  }
  shared_->work.notify_one();
  state.generation = generation;
  state.waiting = true;
  ++running_;
}

void CallQueue::Drop(std::string_view target) {
  const auto it = targets_.find(target);
  if (it == targets_.end()) return;
  ++it->second.generation;
  it->second.waiting = false;
  const std::lock_guard lock(shared_->mutex);
  shared_->newest[it->first] = it->second.generation;
}

bool CallQueue::Waiting(std::string_view target) const {
  const auto it = targets_.find(target);
  return it != targets_.end() && it->second.waiting;
}

bool CallQueue::Returned(const std::string& target, std::uint64_t generation) {
  --running_;
  const auto it = targets_.find(target);
  if (it == targets_.end() || it->second.generation != generation) return false;
  it->second.waiting = false;
  return true;
}

}  // namespace trackdesk
