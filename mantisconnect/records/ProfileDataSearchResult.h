// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// ProfileDataSearchResult: One page of profiles, with the number of all matches.
#pragma once

#include <cstdint>
#include <string>

#include "mantisconnect/records/ProfileData.h"
#include "soap/model/Ownership.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class ProfileDataSearchResult;

class ProfileDataSearchResult : public soap::RecordBase {
 public:
  ~ProfileDataSearchResult() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // results: the profiles of this page.
  // The array shares storage with the member.
  ProfileDataArray results() const noexcept { return ProfileDataArray(results_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_results(const ProfileDataArray& value) noexcept {
    results_ = value.storage();
    MarkStored(m_results);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_results(soap::OwnedArray<ProfileData> value) noexcept {
    ReplaceOwned(results_, value.release().storage());
    MarkStored(m_results);
  }
  bool results_stored() const noexcept { return FlagRaised(m_results); }

  // total_results: the number of all matches, as the service counts them.
  std::int64_t total_results() const noexcept { return total_results_; }
  void set_total_results(std::int64_t value) noexcept {
    total_results_ = value;
    MarkStored(m_total_results);
  }
  bool total_results_stored() const noexcept { return FlagRaised(m_total_results); }

 private:
  enum MemberIndex : unsigned {
    m_results,
    m_total_results,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  soap::RecordArrayStorage results_;
  std::int64_t total_results_ = 0;
};

}  // namespace NS_mantisconnect
