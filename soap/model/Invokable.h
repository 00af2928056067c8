// Base of every remote interface a port can be queried for.
#pragma once

#include "soap/TransportLimits.h"

namespace soap {

class Invokable {
 public:
  virtual ~Invokable() = default;

  // The connect and stall time-outs and the response size cap of the calls
  // started from now on (see TransportLimits). An object that makes no
  // calls of its own (a test's fake) keeps none.
  virtual void set_limits(const TransportLimits& limits) { (void)limits; }
  virtual TransportLimits limits() const { return {}; }
};

}  // namespace soap
