/*
 * Tears down what a record owns by walking its class's member table: nested records and dates
 * first, then record array elements; with test hooks built in, an optional global observer hears
 * of each teardown.
 */
#include "soap/model/RecordBase.h"

#include "soap/model/XSDateTime.h"

#ifdef TRACKDESK_TEST_HOOKS
#include <atomic>

#include "soap/model/DestroyObserver.h"

namespace soap::detail {
namespace {
std::atomic<DestroyObserver> g_observer{nullptr};
}

void SetDestroyObserver(DestroyObserver observer) noexcept { g_observer.store(observer); }

void NotifyDestroyed(const void* object, std::string_view what) noexcept {
  // Relaxed load; while no observer is set, nothing is notified.
  if (auto observer = g_observer.load(std::memory_order_relaxed)) observer(object, what);
}
}  // namespace soap::detail
#endif

namespace soap {

RecordBase::~RecordBase() = default;

void RecordBase::DestroyOwnedMembers() noexcept {
  const RecordType& type = record_type();
  for (const MemberInfo& m : type.members) {
    if (m.kind == ValueKind::Record) {
      delete MemberAccess::Record(*this, m);
    } else if (m.kind == ValueKind::DateTime) {
      delete MemberAccess::DateTime(*this, m);
    }
  }
  for (const MemberInfo& m : type.members) {
    if (m.kind != ValueKind::RecordArray) continue;
    // Deleting a null element does nothing; the array storage itself is left for the member's own
    // destructor.
    for (RecordBase* element : MemberAccess::Array(*this, m)) delete element;
  }
#ifdef TRACKDESK_TEST_HOOKS
  detail::NotifyDestroyed(this, type.name);
#endif
}

}  // namespace soap
