// Progress and cancelling of calls: what a window's progress bar and its
// "Cancel" button, or a command line's progress bar, need.
//
// A CallControl is shared between the thread that makes calls and the
// threads that watch them. The calling thread puts it in place with a
// CallControlScope; every call that thread makes while the scope lives
// reports to it, and ends as soon as it can once Cancel() is called:
//
//   soap::CallControl control;                  // lives as long as both threads use it
//   // on the thread that calls:
//   {
//     soap::CallControlScope scope(control);
//     auto data = port->mc_issue_attachment_get(user, password, id);
//   }
//   // on another thread, any time:
//   const soap::TransferProgress p = control.progress();   // a progress bar
//   control.Cancel();                                       // the "Cancel" button
//
// A cancelled call throws soap::CallCancelled (a TransportError). A call
// started when the control is already cancelled sends nothing. The
// connection of a cancelled call is closed, never reused.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace soap {

// How far the HTTP exchange of a call has come. A total is 0 while it is not
// known: the request's before sending starts, the response's until its head
// arrives, and for good when the server does not announce the length.
struct TransferProgress {
  std::uint64_t sent = 0;           // bytes of the request body sent
  std::uint64_t send_total = 0;     // the request body's size
  std::uint64_t received = 0;       // bytes of the response body received
  std::uint64_t receive_total = 0;  // the response body's announced size
};

class CallControl {
 public:
  // Called with every new figure, on the thread that drives the transfer
  // (which need not be the calling thread). It must return quickly and must
  // not call a port; what it throws is ignored.
  using Listener = std::function<void(const TransferProgress&)>;

  CallControl() = default;
  explicit CallControl(Listener listener) : listener_(std::move(listener)) {}
  CallControl(const CallControl&) = delete;
  CallControl& operator=(const CallControl&) = delete;

  // From any thread: the call in progress under this control, and every
  // later one, ends with CallCancelled; the transfer stops within about a
  // second, at once when data is moving.
  void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

  // From any thread: the figures last reported by the current or last call.
  // Each member is read on its own, so a total may lag its count slightly.
  TransferProgress progress() const noexcept;

  // Makes the control new again: not cancelled, no progress. Only while no
  // call runs under it.
  void Reset() noexcept;

  // For transports: records `progress` and tells the listener. False when
  // the call is to end because it was cancelled.
  bool Report(const TransferProgress& progress) noexcept;

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<std::uint64_t> sent_{0};
  std::atomic<std::uint64_t> send_total_{0};
  std::atomic<std::uint64_t> received_{0};
  std::atomic<std::uint64_t> receive_total_{0};
  Listener listener_;
};

// Puts a control in place for the calls the constructing thread makes until
// the scope ends; scopes nest (the inner one applies until it ends).
class CallControlScope {
 public:
  explicit CallControlScope(CallControl& control) noexcept;
  ~CallControlScope();
  CallControlScope(const CallControlScope&) = delete;
  CallControlScope& operator=(const CallControlScope&) = delete;

  // The control in place on this thread, or null.
  static CallControl* Current() noexcept;

 private:
  CallControl* previous_;
};

}  // namespace soap
