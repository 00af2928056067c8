/*
 * Defaults for objects that make no calls: limits are ignored and read back default-constructed.
 */
#include "soap/model/Invokable.h"

#include "soap/TransportLimits.h"

namespace soap {

Invokable::~Invokable() = default;

void Invokable::set_limits(const TransportLimits& limits) { (void)limits; }

TransportLimits Invokable::limits() const { return {}; }

}  // namespace soap
