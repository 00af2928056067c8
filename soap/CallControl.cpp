#include "soap/CallControl.h"

#include <utility>

namespace soap {

namespace {
thread_local CallControl* current_control = nullptr;
}  // namespace

TransferProgress CallControl::progress() const noexcept {
  TransferProgress p;
  p.sent = sent_.load(std::memory_order_relaxed);
  p.send_total = send_total_.load(std::memory_order_relaxed);
  p.received = received_.load(std::memory_order_relaxed);
  p.receive_total = receive_total_.load(std::memory_order_relaxed);
  return p;
}

void CallControl::Reset() noexcept {
  cancelled_.store(false, std::memory_order_relaxed);
  sent_.store(0, std::memory_order_relaxed);
  send_total_.store(0, std::memory_order_relaxed);
  received_.store(0, std::memory_order_relaxed);
  receive_total_.store(0, std::memory_order_relaxed);
}

bool CallControl::Report(const TransferProgress& p) noexcept {
  const bool changed = sent_.exchange(p.sent, std::memory_order_relaxed) != p.sent |
                       send_total_.exchange(p.send_total, std::memory_order_relaxed) != p.send_total |
                       received_.exchange(p.received, std::memory_order_relaxed) != p.received |
                       receive_total_.exchange(p.receive_total, std::memory_order_relaxed) !=
                           p.receive_total;
  if (changed && listener_) {
    try {
      listener_(p);
    } catch (...) {
      // A listener only watches; its failure must not end the call.
    }
  }
  return !cancelled();
}

CallControlScope::CallControlScope(CallControl& control) noexcept
    : previous_(std::exchange(current_control, &control)) {}

CallControlScope::~CallControlScope() { current_control = previous_; }

CallControl* CallControlScope::Current() noexcept { return current_control; }

}  // namespace soap
