// Base of every remote interface a port can be queried for.
#pragma once

namespace soap {

// Declared only: its header brings <chrono>, which every file including the
// binding would otherwise pay for. Include "soap/TransportLimits.h" to make
// or read limits.
struct TransportLimits;

class Invokable {
 public:
  virtual ~Invokable();

  // The connect and stall time-outs and the response size cap of the calls
  // started from now on (see TransportLimits). An object that makes no
  // calls of its own (a test's fake) keeps none.
  virtual void set_limits(const TransportLimits& limits);
  virtual TransportLimits limits() const;
};

}  // namespace soap
