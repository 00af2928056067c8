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
  const auto store = [](std::atomic<std::uint64_t>& to, std::uint64_t value) {
    return to.exchange(value, std::memory_order_relaxed) != value;
  };
  // Every member is stored, whichever changed.
  bool changed = store(sent_, p.sent);
  changed = store(send_total_, p.send_total) || changed;
  changed = store(received_, p.received) || changed;
  changed = store(receive_total_, p.receive_total) || changed;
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
