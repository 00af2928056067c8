// A port that answers from a script instead of a service, for testing the
// window without a network. All ports made by one FakeService share its
// answers and its call log; the five operations the window uses are
// scripted, every other one throws.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/model/DestroyObserver.h"

namespace windowtest {

// The scripted operations use the binding's types.
using namespace NS_mantisconnect;

// Records handed to the window that have not been destroyed yet, kept
// through the runtime's destruction hook while a LiveRecords exists.
class LiveRecords {
 public:
  LiveRecords() {
    Set().clear();
    soap::detail::SetDestroyObserver(&Forget);
  }
  ~LiveRecords() { soap::detail::SetDestroyObserver(nullptr); }
  LiveRecords(const LiveRecords&) = delete;
  LiveRecords& operator=(const LiveRecords&) = delete;

  static void Add(const void* record) { Set().insert(record); }
  static std::size_t count() { return Set().size(); }

 private:
  static std::set<const void*>& Set() {
    static std::set<const void*> live;
    return live;
  }
  static void Forget(const void* object, std::string_view) { Set().erase(object); }
};

// One entry of a scripted status or resolution list.
struct FakeRef {
  std::int64_t id = 0;
  std::optional<std::string> name;  // nullopt: the record carries no name
  bool null_entry = false;          // the array slot holds no record at all
};

// What the service saw of an issue passed to mc_issue_update.
struct SentIssue {
  std::int64_t issue_id = 0;
  std::string summary;
  bool has_status = false;
  std::int64_t status_id = 0;
  bool status_id_stored = false;
  std::string status_name;
  bool status_name_stored = false;
  bool has_resolution = false;
  std::int64_t resolution_id = 0;
  bool resolution_id_stored = false;
  std::string resolution_name;
  bool resolution_name_stored = false;
};

struct FakeCall {
  std::string op;
  std::string username;
  std::string password;
  std::int64_t issue_id = 0;
};

class FakePort;

struct FakeService {
  // Answers.
  std::string version = "1.2.19";
  std::vector<FakeRef> statuses{{10, "new"}, {80, "resolved"}};
  std::vector<FakeRef> resolutions{{10, "open"}, {20, "fixed"}};
  // Makes the issue mc_issue_get returns; the default carries a status and a
  // resolution with ids and names.
  std::function<IssueData*(std::int64_t issue_id)> make_issue = &DefaultIssue;
  bool update_result = true;
  // Operation name -> what that operation throws instead of answering.
  std::map<std::string, std::exception_ptr> failures;
  // Called at the start of every scripted operation.
  std::function<void(const std::string& op)> on_call;

  // Log.
  std::vector<FakeCall> calls;
  std::vector<SentIssue> updates;
  std::vector<std::weak_ptr<FakePort>> ports;

  std::function<std::shared_ptr<MantisConnectPortType>()> Factory();

  std::vector<std::string> Ops() const {
    std::vector<std::string> ops;
    for (const auto& c : calls) ops.push_back(c.op);
    return ops;
  }
  bool AllPortsReleased() const {
    for (const auto& p : ports) {
      if (!p.expired()) return false;
    }
    return true;
  }

  static ObjectRef* MakeRef(std::optional<std::int64_t> id, std::optional<std::string> name) {
    auto* ref = new ObjectRef;
    LiveRecords::Add(ref);
    if (id) ref->set_id(*id);
    if (name) ref->set_name(*name);
    return ref;
  }
  static IssueData* DefaultIssue(std::int64_t issue_id) {
    auto* issue = new IssueData;
    LiveRecords::Add(issue);
    issue->set_id(issue_id);
    issue->set_summary("Crash on start");
    issue->set_status(MakeRef(10, "new"));
    issue->set_resolution(MakeRef(10, "open"));
    return issue;
  }
};

// The five operations the window uses are scripted; every other one throws
// soap::NotImplementedError, from UnimplementedPort.
class FakePort final : public UnimplementedPort {
 public:
  explicit FakePort(FakeService& service) : service_(service) {}

  std::string mc_version() override {
    Enter({"mc_version"});
    return service_.version;
  }
  ObjectRefArray mc_enum_status(const std::string& username, const std::string& password) override {
    Enter({"mc_enum_status", username, password});
    return MakeList(service_.statuses);
  }
  ObjectRefArray mc_enum_resolutions(const std::string& username, const std::string& password) override {
    Enter({"mc_enum_resolutions", username, password});
    return MakeList(service_.resolutions);
  }
  IssueData* mc_issue_get(const std::string& username, const std::string& password, std::int64_t issue_id) override {
    Enter({"mc_issue_get", username, password, issue_id});
    return service_.make_issue(issue_id);
  }
  bool mc_issue_update(const std::string& username, const std::string& password, std::int64_t issueId, const IssueData* issue) override {
    Enter({"mc_issue_update", username, password, issueId});
    if (!issue) throw std::logic_error("mc_issue_update without an issue");
    SentIssue sent;
    sent.issue_id = issueId;
    sent.summary = issue->summary();
    if (const ObjectRef* s = issue->status()) {
      sent.has_status = true;
      sent.status_id = s->id();
      sent.status_id_stored = s->id_stored();
      sent.status_name = s->name();
      sent.status_name_stored = s->name_stored();
    }
    if (const ObjectRef* r = issue->resolution()) {
      sent.has_resolution = true;
      sent.resolution_id = r->id();
      sent.resolution_id_stored = r->id_stored();
      sent.resolution_name = r->name();
      sent.resolution_name_stored = r->name_stored();
    }
    service_.updates.push_back(sent);
    return service_.update_result;
  }

 private:
  void Enter(FakeCall call) {
    service_.calls.push_back(call);
    if (service_.on_call) service_.on_call(call.op);
    if (auto it = service_.failures.find(call.op); it != service_.failures.end()) {
      std::rethrow_exception(it->second);
    }
  }

  static ObjectRefArray MakeList(const std::vector<FakeRef>& entries) {
    ObjectRefArray list(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!entries[i].null_entry) list[static_cast<std::ptrdiff_t>(i)] = FakeService::MakeRef(entries[i].id, entries[i].name);
    }
    return list;
  }

  FakeService& service_;
};

inline std::function<std::shared_ptr<MantisConnectPortType>()> FakeService::Factory() {
  return [this]() -> std::shared_ptr<MantisConnectPortType> {
    auto port = std::make_shared<FakePort>(*this);
    ports.push_back(port);
    return port;
  };
}

}  // namespace windowtest
