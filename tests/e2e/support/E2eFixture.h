// Fixture and helpers of the end-to-end tests: a port in URL mode on the
// running reference service, the demo accounts, and checks for faults.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/transport/HttpInvoker.h"
#include "support/RecordDiff.h"
#include "support/RecordingTransport.h"
#include "support/ServiceEnvironment.h"

namespace e2e {

// What operations return is adopted with the library's ownership helpers.
using soap::Adopt;
using soap::OwnedArray;

struct Account {
  std::string user;
  std::string password;
};

// The demo accounts (see service/README.md).
inline const Account kAdmin{"tarnwick", "quom"};
inline const Account kDeveloper{"username", "kelpmint"};
inline const Account kReporter{"pellow", "sandrift"};  // updater in project 4
inline const Account kManager{"ossian", "heronfield"};
inline const Account kDisabled{"oldhand", "lapsed"};

// The fault the service answers with for a client-side error.
inline constexpr std::string_view kClientFault = "SOAP-ENV:Client";

// Runs `call` and checks that it throws soap::SoapFault with `text` as its
// message and faultstring and with `faultcode`.
template <class Call>
::testing::AssertionResult FaultsWith(Call&& call, std::string_view text,
                                      std::string_view faultcode = kClientFault) {
  try {
    call();
  } catch (const soap::SoapFault& fault) {
    if (fault.what() == text && fault.faultstring() == text && fault.faultcode() == faultcode) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "fault (" << fault.faultcode() << ") \"" << fault.what() << "\" with faultstring \""
           << fault.faultstring() << "\"; expected (" << faultcode << ") \"" << text << "\"";
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << typeid(e).name() << " instead of a SOAP fault: " << e.what();
  }
  return ::testing::AssertionFailure() << "no fault; expected \"" << text << "\"";
}

// An ObjectRef naming an enumeration value or a project by id or by name.
inline NS_mantisconnect::ObjectRef* RefId(std::int64_t id) {
  auto* ref = new NS_mantisconnect::ObjectRef;
  ref->set_id(id);
  return ref;
}
inline NS_mantisconnect::ObjectRef* RefName(const std::string& name) {
  auto* ref = new NS_mantisconnect::ObjectRef;
  ref->set_name(name);
  return ref;
}
inline NS_mantisconnect::AccountData* AccountId(std::int64_t id) {
  auto* account = new NS_mantisconnect::AccountData;
  account->set_id(id);
  return account;
}

inline soap::ByteArray Bytes(std::string_view text) {
  soap::ByteArray bytes(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[static_cast<std::ptrdiff_t>(i)] = static_cast<std::uint8_t>(text[i]);
  }
  return bytes;
}
inline std::vector<std::uint8_t> ToVector(const soap::ByteArray& bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Every id of a record array, in order (INT64_MIN for a null element).
// Issue headers keep their members as plain data, the others behind accessors.
template <class T>
std::vector<std::int64_t> Ids(const soap::RecordArray<T>& items) {
  std::vector<std::int64_t> ids;
  for (const T* item : items) {
    if (!item) {
      ids.push_back(INT64_MIN);
    } else if constexpr (requires { item->id(); }) {
      ids.push_back(item->id());
    } else {
      ids.push_back(item->id);
    }
  }
  return ids;
}
template <class T>
std::vector<std::int64_t> Ids(const OwnedArray<T>& items) {
  return Ids(items.get());
}

// The first element for which `match` holds, or null.
template <class T, class Match>
const T* Find(const soap::RecordArray<T>& items, Match match) {
  for (const T* item : items) {
    if (item && match(*item)) return item;
  }
  return nullptr;
}

// A test with a port on the service. The port's transport remembers the last
// exchanges; a failing test prints them.
class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    E2E_REQUIRE_SERVICE();
    auto transport = std::make_unique<RecordingTransport>();
    wire_ = transport.get();
    invoker_ = std::make_unique<soap::HttpInvoker>(std::move(transport));
    port_ = NS_mantisconnect::GetServicePort(false, endpoint(), invoker_.get());
    ASSERT_NE(port_, nullptr) << "no port for the registered interface";
  }

  void TearDown() override {
    if (HasFailure() && wire_) std::cerr << "Last exchanges with the service:\n" << wire_->Describe();
  }

  static const std::string& endpoint() { return ServiceEnvironment::service()->endpoint(); }
  NS_mantisconnect::MantisConnectPortType& port() { return *port_; }
  // The last exchanges of port().
  const RecordingTransport& wire() const { return *wire_; }

 private:
  RecordingTransport* wire_ = nullptr;
  std::unique_ptr<soap::HttpInvoker> invoker_;  // outlives port_
  std::shared_ptr<NS_mantisconnect::MantisConnectPortType> port_;
};

}  // namespace e2e
