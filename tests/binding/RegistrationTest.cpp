// What the binding has registered by the time main runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/mantisconnect.h"
#include "soap/model/InterfaceRegistry.h"
#include "soap/model/TypeRegistry.h"

namespace {

using namespace NS_mantisconnect;

// Checks what the global registries hold once static initialization has run. The interface
// registry must hold a single port-type entry with fixed name, namespace, encoding and default
// SOAP action, and each of its methods must carry one "return_"/"return" parameter. The type
// registry must list exactly the rows of ExpectedTypes, in that order. Both checks run in their
// own tests and again after an extra RegisterBinding call, so a repeat registration must add no
// entries and change no order or field. Each ExpectedType row pairs a type descriptor's address
// with its array flag and its client and XML names.
struct ExpectedType {
  const void* type;
  bool is_array;
  const char* client_name;
  const char* xml_name;
};

// The registration order the service's type table gives.
const std::vector<ExpectedType>& ExpectedTypes() {
  // Built once, on the first call, and returned by reference. Only the TextArray row has a client
  // name that differs from its XML name, "StringArray", and the check compares the XML name
  // against the entry's name field.
  static const std::vector<ExpectedType> types = {
      {&kProjectVersionDataArrayType, true, "ProjectVersionDataArray", "ProjectVersionDataArray"},
      {&kFilterDataArrayType, true, "FilterDataArray", "FilterDataArray"},
      {&kIssueHeaderDataArrayType, true, "IssueHeaderDataArray", "IssueHeaderDataArray"},
      {&kProjectDataArrayType, true, "ProjectDataArray", "ProjectDataArray"},
      {&kTagDataArrayType, true, "TagDataArray", "TagDataArray"},
      {&kCustomFieldDefinitionDataArrayType, true, "CustomFieldDefinitionDataArray",
       "CustomFieldDefinitionDataArray"},
      {&kProfileDataArrayType, true, "ProfileDataArray", "ProfileDataArray"},
      {&kAccountDataArrayType, true, "AccountDataArray", "AccountDataArray"},
      {&CustomFieldValueForIssueData::kType, false, "CustomFieldValueForIssueData",
       "CustomFieldValueForIssueData"},
      {&soap::kTextArrayType, true, "TextArray", "StringArray"},
      {&kObjectRefArrayType, true, "ObjectRefArray", "ObjectRefArray"},
      {&ObjectRef::kType, false, "ObjectRef", "ObjectRef"},
      {&AttachmentData::kType, false, "AttachmentData", "AttachmentData"},
      {&AccountData::kType, false, "AccountData", "AccountData"},
      {&ProfileDataSearchResult::kType, false, "ProfileDataSearchResult", "ProfileDataSearchResult"},
      {&TagDataSearchResult::kType, false, "TagDataSearchResult", "TagDataSearchResult"},
      {&ProfileData::kType, false, "ProfileData", "ProfileData"},
      {&TagData::kType, false, "TagData", "TagData"},
      {&IssueHeaderData::kType, false, "IssueHeaderData", "IssueHeaderData"},
      {&kAttachmentDataArrayType, true, "AttachmentDataArray", "AttachmentDataArray"},
      {&kIssueNoteDataArrayType, true, "IssueNoteDataArray", "IssueNoteDataArray"},
      {&kCustomFieldValueForIssueDataArrayType, true, "CustomFieldValueForIssueDataArray",
       "CustomFieldValueForIssueDataArray"},
      {&kIssueDataArrayType, true, "IssueDataArray", "IssueDataArray"},
      {&ProjectData::kType, false, "ProjectData", "ProjectData"},
      {&ProjectVersionData::kType, false, "ProjectVersionData", "ProjectVersionData"},
      {&CustomFieldDefinitionData::kType, false, "CustomFieldDefinitionData",
       "CustomFieldDefinitionData"},
      {&FilterData::kType, false, "FilterData", "FilterData"},
      {&kProjectAttachmentDataArrayType, true, "ProjectAttachmentDataArray",
       "ProjectAttachmentDataArray"},
      {&ProjectAttachmentData::kType, false, "ProjectAttachmentData", "ProjectAttachmentData"},
      {&RelationshipData::kType, false, "RelationshipData", "RelationshipData"},
      {&IssueNoteData::kType, false, "IssueNoteData", "IssueNoteData"},
      {&kRelationshipDataArrayType, true, "RelationshipDataArray", "RelationshipDataArray"},
      {&IssueData::kType, false, "IssueData", "IssueData"},
      // The newer interface's types, after the original ones.
      {&soap::kIntegerArrayType, true, "IntegerArray", "IntegerArray"},
      {&UserData::kType, false, "UserData", "UserData"},
      {&HistoryData::kType, false, "HistoryData", "HistoryData"},
      {&kHistoryDataArrayType, true, "HistoryDataArray", "HistoryDataArray"},
      {&FilterSearchData::kType, false, "FilterSearchData", "FilterSearchData"},
      {&FilterCustomField::kType, false, "FilterCustomField", "FilterCustomField"},
      {&kFilterCustomFieldArrayType, true, "FilterCustomFieldArray", "FilterCustomFieldArray"},
      {&CustomFieldLinkForProjectData::kType, false, "CustomFieldLinkForProjectData",
       "CustomFieldLinkForProjectData"},
      {&kCustomFieldLinkForProjectDataArrayType, true, "CustomFieldLinkForProjectDataArray",
       "CustomFieldLinkForProjectDataArray"},
  };
  return types;
}

void ExpectInterfaceRegistered() {
  const auto& interfaces = soap::InterfaceRegistry::Instance();
  // Exactly one interface: a second registration that appended a duplicate entry would fail here.
  EXPECT_EQ(interfaces.Count(), 1u);
  const auto entry = interfaces.FindByGuid(MantisConnectPortTypeGuid);
  ASSERT_TRUE(entry.has_value());
  // Compares addresses, so the entry must point at the very object MantisConnectPortTypeInfo
  // returns.
  EXPECT_EQ(entry->info, &MantisConnectPortTypeInfo());
  EXPECT_EQ(entry->name, "MantisConnectPortType");
  EXPECT_EQ(entry->ns, "http://localhost/mantisconnect");
  EXPECT_EQ(entry->wsdl_encoding, "ISO-8859-1");
  EXPECT_EQ(entry->documentation, "");
  EXPECT_EQ(entry->ext_name, "");
  EXPECT_TRUE(entry->has_namespace);
  EXPECT_TRUE(entry->has_default_soap_action);
  // The %operationName% placeholder is filled per call: WSDL mode sends
  // ".../mantisconnect.php/mc_enum_get" for an operation whose binding gives no action.
  EXPECT_EQ(entry->default_soap_action,
            "http://localhost/demo/api/soap/mantisconnect.php/%operationName%");

  // ASSERT rather than EXPECT, so the loop never indexes kOperations past its end when the counts
  // differ.
  ASSERT_EQ(entry->methods.size(), kOperationCount);
  for (std::size_t i = 0; i < entry->methods.size(); ++i) {
    const soap::MethodEntry& method = entry->methods[i];
    SCOPED_TRACE(method.name);
    // Methods must be registered in kOperations order, position by position.
    EXPECT_EQ(method.name, kOperations[i].name);
    // ASSERT keeps params[0] from being read on an empty parameter list.
    ASSERT_EQ(method.params.size(), 1u);
    EXPECT_EQ(method.params[0].internal_name, "return_");
    EXPECT_EQ(method.params[0].external_name, "return");
    EXPECT_EQ(method.params[0].ns, "");
    EXPECT_EQ(method.params[0].xml_options, 0);
  }
}

void ExpectTypesRegistered() {
  // A local copy of the entries, so the checks read a fixed snapshot.
  const std::vector<soap::TypeEntry> entries = soap::TypeRegistry::Instance().Entries();
  const auto& expected = ExpectedTypes();
  // Stops on a size mismatch, so neither vector is read past its end.
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].xml_name);
    // The printed position counts from 1, matching a reading of the expected table from the top.
    EXPECT_EQ(entries[i].type, expected[i].type) << "at position " << i + 1;
    EXPECT_EQ(entries[i].is_array, expected[i].is_array);
    EXPECT_EQ(entries[i].client_name, expected[i].client_name);
    EXPECT_EQ(entries[i].name, expected[i].xml_name);
    // Every registered type sits in the service's single target namespace.
    EXPECT_EQ(entries[i].uri, "http://localhost/mantisconnect");
    EXPECT_EQ(entries[i].ext_name, "");
    EXPECT_FALSE(entries[i].is_scalar);
    EXPECT_EQ(entries[i].multi_ref, soap::MultiRefOption::Default);
  }
}

TEST(RegistrationTest, InterfaceIsRegisteredBeforeMain) { ExpectInterfaceRegistered(); }

TEST(RegistrationTest, TypesAreRegisteredInOrder) { ExpectTypesRegistered(); }

// Registers again and reruns both checks: counts, order and every field must be exactly as before.
TEST(RegistrationTest, SecondRegistrationChangesNothing) {
  RegisterBinding();
  ExpectInterfaceRegistered();
  ExpectTypesRegistered();
}

}  // namespace
