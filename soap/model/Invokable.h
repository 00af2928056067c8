// Base of every remote interface a port can be queried for.
#pragma once

namespace soap {

class Invokable {
 public:
  virtual ~Invokable() = default;
};

}  // namespace soap
