#include "mantisconnect/binding/RegisterBinding.h"

#include <memory>
#include <string>

#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/MantisConnectProxy.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/model/InterfaceRegistry.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {
namespace {

std::shared_ptr<soap::Invokable> MakeProxy(std::shared_ptr<soap::HttpInvoker> invoker) {
  return std::make_shared<MantisConnectProxy>(std::move(invoker));
}

constinit const soap::InterfaceInfo kInterfaceInfo{"MantisConnectPortType",
                                                    MantisConnectPortTypeGuid, kOperations,
                                                    &MakeProxy};

}  // namespace

const soap::InterfaceInfo& MantisConnectPortTypeInfo() { return kInterfaceInfo; }

void RegisterBinding() {
  auto& interfaces = soap::InterfaceRegistry::Instance();
  interfaces.RegisterInterface(kInterfaceInfo, ServiceNamespace, "ISO-8859-1", "", "");
  interfaces.RegisterDefaultSOAPAction(kInterfaceInfo,
                                       std::string(DefaultEndpointURL) + "/%operationName%");
  for (const soap::OperationInfo& op : kOperations) {
    interfaces.RegisterParamInfo(kInterfaceInfo, op.name, "return_", "return", "", 0);
  }

  auto& types = soap::TypeRegistry::Instance();
  auto array = [&](const soap::ArrayType& info, std::string_view name) {
    types.RegisterArrayType(info, ServiceNamespace, name, "");
  };
  auto record = [&](const soap::RecordType& cls) {
    types.RegisterRecordType(cls, ServiceNamespace, cls.name, "", false,
                             soap::MultiRefOption::Default);
  };
  array(kProjectVersionDataArrayType, "ProjectVersionDataArray");
  array(kFilterDataArrayType, "FilterDataArray");
  array(kIssueHeaderDataArrayType, "IssueHeaderDataArray");
  array(kProjectDataArrayType, "ProjectDataArray");
  array(kTagDataArrayType, "TagDataArray");
  array(kCustomFieldDefinitionDataArrayType, "CustomFieldDefinitionDataArray");
  array(kProfileDataArrayType, "ProfileDataArray");
  array(kAccountDataArrayType, "AccountDataArray");
  record(CustomFieldValueForIssueData::kType);
  array(soap::kTextArrayType, "StringArray");
  array(kObjectRefArrayType, "ObjectRefArray");
  record(ObjectRef::kType);
  record(AttachmentData::kType);
  record(AccountData::kType);
  record(ProfileDataSearchResult::kType);
  record(TagDataSearchResult::kType);
  record(ProfileData::kType);
  record(TagData::kType);
  record(IssueHeaderData::kType);
  array(kAttachmentDataArrayType, "AttachmentDataArray");
  array(kIssueNoteDataArrayType, "IssueNoteDataArray");
  array(kCustomFieldValueForIssueDataArrayType, "CustomFieldValueForIssueDataArray");
  array(kIssueDataArrayType, "IssueDataArray");
  record(ProjectData::kType);
  record(ProjectVersionData::kType);
  record(CustomFieldDefinitionData::kType);
  record(FilterData::kType);
  array(kProjectAttachmentDataArrayType, "ProjectAttachmentDataArray");
  record(ProjectAttachmentData::kType);
  record(RelationshipData::kType);
  record(IssueNoteData::kType);
  array(kRelationshipDataArrayType, "RelationshipDataArray");
  record(IssueData::kType);
}

namespace detail {
// Registration before main. GetServicePort refers to this flag, so the
// linker keeps this file even when the binding is a static library.
extern const bool kBindingRegistered;
const bool kBindingRegistered = (RegisterBinding(), true);
}  // namespace detail

}  // namespace NS_mantisconnect
