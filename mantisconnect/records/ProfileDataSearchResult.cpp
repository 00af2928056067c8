// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/ProfileDataSearchResult.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo ProfileDataSearchResult::kMembers[kMemberCount] = {
    {"results", soap::ValueKind::RecordArray, true, &ProfileData::kType,
     &soap::detail::FieldOf<ProfileDataSearchResult, &ProfileDataSearchResult::results_>, m_results,
     "the profiles of this page"},
    {"total_results", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProfileDataSearchResult, &ProfileDataSearchResult::total_results_>,
     m_total_results, "the number of all matches, as the service counts them"},
};

constinit const soap::RecordType ProfileDataSearchResult::kType{"ProfileDataSearchResult",
                                                                &ProfileDataSearchResult::Create,
                                                                ProfileDataSearchResult::kMembers,
                                                                true,
                                                                "One page of profiles, with the number of all matches."};

ProfileDataSearchResult::~ProfileDataSearchResult() { DestroyOwnedMembers(); }

soap::RecordBase* ProfileDataSearchResult::Create() { return new ProfileDataSearchResult; }

}  // namespace NS_mantisconnect
