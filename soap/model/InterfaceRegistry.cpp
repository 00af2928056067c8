/*
 * Keeps one process-wide list of interface entries behind a shared mutex: registration calls lock
 * it exclusively and find entries by the address of their InterfaceInfo, while lookups lock it
 * shared and return copies. An interface must be registered before its default SOAP action or
 * parameter info is recorded, since those calls do nothing when no entry matches. Entries live in
 * a deque, so appending never moves existing ones.
 */
#include "soap/model/InterfaceRegistry.h"

#include <algorithm>

#include "soap/AsciiText.h"

namespace soap {

InterfaceRegistry& InterfaceRegistry::Instance() {
  // Built on first use; the language makes that first construction thread-safe.
  static InterfaceRegistry registry;
  return registry;
}

InterfaceEntry* InterfaceRegistry::Locate(const InterfaceInfo& info) {
  for (InterfaceEntry& entry : entries_) {
    // Matched by address, not GUID: two InterfaceInfo objects with the same GUID make two entries.
    if (entry.info == &info) return &entry;
  }
  return nullptr;
}

void InterfaceRegistry::RegisterInterface(const InterfaceInfo& info, std::string_view ns,
                                          std::string_view wsdl_encoding, std::string_view doc,
                                          std::string_view ext_name) {
  std::unique_lock lock(mutex_);
  if (Locate(info)) return;  // a second registration changes nothing
  InterfaceEntry entry;
  entry.info = &info;
  entry.guid = std::string(info.guid);
  entry.name = std::string(info.name);
  entry.ns = std::string(ns);
  entry.wsdl_encoding = std::string(wsdl_encoding);
  entry.documentation = std::string(doc);
  entry.ext_name = std::string(ext_name);
  entry.has_namespace = true;
  entries_.push_back(std::move(entry));
}

void InterfaceRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& info,
                                                  std::string_view action) {
  std::unique_lock lock(mutex_);
  if (InterfaceEntry* entry = Locate(info)) {
    entry->default_soap_action = std::string(action);
    entry->has_default_soap_action = true;
  }
}

void InterfaceRegistry::RegisterParamInfo(const InterfaceInfo& info, std::string_view method_name,
                                          std::string_view internal_name,
                                          std::string_view external_name, std::string_view ns,
                                          int xml_options) {
  std::unique_lock lock(mutex_);
  InterfaceEntry* entry = Locate(info);
  if (!entry) return;
  // A method not yet listed is appended, so later parameters for it land in the same entry.
  auto method = std::find_if(entry->methods.begin(), entry->methods.end(),
                             [&](const MethodEntry& m) { return EqualsNoCase(m.name, method_name); });
  if (method == entry->methods.end()) {
    entry->methods.push_back(MethodEntry{std::string(method_name), {}});
    // end() - 1 is the element just pushed; the earlier iterator may be invalid after push_back.
    method = entry->methods.end() - 1;
  }
  auto param =
      std::find_if(method->params.begin(), method->params.end(),
                   [&](const ParamEntry& p) { return EqualsNoCase(p.internal_name, internal_name); });
  if (param == method->params.end()) {
    method->params.push_back(ParamEntry{std::string(internal_name), {}, {}, 0});
    param = method->params.end() - 1;
  }
  // Names and namespace are overwritten by each call, but options accumulate: registering 1 and
  // then 2 leaves 3.
  param->external_name = std::string(external_name);
  param->ns = std::string(ns);
  param->xml_options |= xml_options;
}

std::optional<InterfaceEntry> InterfaceRegistry::FindByGuid(std::string_view guid) const {
  std::shared_lock lock(mutex_);
  for (const InterfaceEntry& entry : entries_) {
    // The first match in registration order wins.
    if (EqualsNoCase(entry.guid, guid)) return entry;
  }
  return std::nullopt;
}

std::optional<InterfaceEntry> InterfaceRegistry::Find(const InterfaceInfo& info) const {
  std::shared_lock lock(mutex_);
  for (const InterfaceEntry& entry : entries_) {
    if (entry.info == &info) return entry;
  }
  return std::nullopt;
}

std::size_t InterfaceRegistry::Count() const {
  std::shared_lock lock(mutex_);
  return entries_.size();
}

// Only the first placeholder is replaced, matched as written: "urn:x#%operationName%" with "Get"
// gives "urn:x#Get", and a pattern without it comes back unchanged.
std::string SoapActionFor(std::string_view pattern, std::string_view operation) {
  static constexpr std::string_view kPlaceholder = "%operationName%";
  std::string action(pattern);
  const auto at = action.find(kPlaceholder);
  if (at != std::string::npos) action.replace(at, kPlaceholder.size(), operation);
  return action;
}

}  // namespace soap
