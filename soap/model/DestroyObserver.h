// Test hook, compiled only into builds with TRACKDESK_TEST_HOOKS (the
// builds that build the tests): a function called with every record and
// date just before it is destroyed. Not installed; production builds have
// neither the hook nor the check.
#pragma once

#include <string_view>

namespace soap::detail {

using DestroyObserver = void (*)(const void* object, std::string_view what);
void SetDestroyObserver(DestroyObserver observer) noexcept;
void NotifyDestroyed(const void* object, std::string_view what) noexcept;

}  // namespace soap::detail
