#include "Worker.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <QMetaObject>
#include <QObject>

namespace trackdesk {

namespace {

std::atomic<int> g_unfinished{0};

}  // namespace

// What a worker thread shares with its Worker. Cleared under the lock when
// the Worker goes away, so a thread either posts before that or not at all.
struct Worker::Link {
  std::mutex mutex;
  QObject* receiver = nullptr;
  Worker* worker = nullptr;
};

Worker::Worker(QObject* receiver) : link_(std::make_shared<Link>()) {
  link_->receiver = receiver;
  link_->worker = this;
}

Worker::~Worker() {
  const std::lock_guard lock(link_->mutex);
  link_->receiver = nullptr;
  link_->worker = nullptr;
}

int Worker::Unfinished() noexcept { return g_unfinished.load(); }

void Worker::Start(std::function<std::function<void()>()> task) {
  ++running_;
  ++g_unfinished;
  try {
    std::thread([link = link_, task = std::move(task)]() mutable {
      std::function<void()> deliver = task();
      task = nullptr;
      {
        const std::lock_guard lock(link->mutex);
        if (link->receiver) {
          // A posted call whose receiver is destroyed before it runs is
          // discarded with the receiver's other pending events; `link` is
          // checked again when it runs for the Worker itself.
          QMetaObject::invokeMethod(
              link->receiver,
              [link, deliver = std::move(deliver)] {
                Worker* worker = link->worker;
                if (!worker) return;
                --worker->running_;
                deliver();
              },
              Qt::QueuedConnection);
        }
      }
      deliver = nullptr;
      link.reset();
      --g_unfinished;
    }).detach();
  } catch (...) {
    --running_;
    --g_unfinished;
    throw;
  }
}

}  // namespace trackdesk
