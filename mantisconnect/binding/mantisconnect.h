// The client binding of the issue tracker's SOAP service: the interface
// MantisConnectPortType with its operations, the record classes and
// arrays it exchanges, the port factory GetServicePort, the ownership
// helpers (Adopt, OwnedArray, Clone), UpdateIssueIfUnchanged for edits that
// must not undo someone else's change, what a server has (Supports, in
// Support.h), MissingIds and AllPages for the batch and search operations
// (Batches.h), UnimplementedPort for test fakes and the library's
// exceptions. docs/reference.md lists every record and
// operation.
#pragma once

#include "mantisconnect/binding/Batches.h"
#include "mantisconnect/binding/GetServicePort.h"
#include "mantisconnect/binding/GuardedUpdate.h"
#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/Records.h"
#include "mantisconnect/binding/RegisterBinding.h"
#include "mantisconnect/binding/Support.h"
#include "mantisconnect/binding/UnimplementedPort.h"
#include "soap/Errors.h"
