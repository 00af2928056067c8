// Base of every remote interface a port can be queried for.
#pragma once

namespace soap {

class HttpInvoker;

class Invokable {
 public:
  virtual ~Invokable() = default;

  // The invoker that performs this interface's calls, where its settings
  // (limits, endpoint) can be changed; null for an object that makes no
  // calls of its own (a test's fake).
  virtual HttpInvoker* invoker() const noexcept { return nullptr; }
};

}  // namespace soap
