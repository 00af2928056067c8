// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/TagDataSearchResult.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo TagDataSearchResult::kMembers[kMemberCount] = {
    {"results", soap::ValueKind::RecordArray, true, &TagData::kType,
     &soap::detail::FieldOf<TagDataSearchResult, &TagDataSearchResult::results_>, m_results,
     "the tags of this page"},
    {"total_results", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<TagDataSearchResult, &TagDataSearchResult::total_results_>,
     m_total_results, "the number of all matches, as the service counts them"},
};

constinit const soap::RecordType TagDataSearchResult::kType{"TagDataSearchResult",
                                                            &TagDataSearchResult::Create,
                                                            TagDataSearchResult::kMembers, true,
                                                            "One page of tags, with the number of all matches."};

TagDataSearchResult::~TagDataSearchResult() { DestroyOwnedMembers(); }

soap::RecordBase* TagDataSearchResult::Create() { return new TagDataSearchResult; }

}  // namespace NS_mantisconnect
