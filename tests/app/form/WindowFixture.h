// A window built against a scripted service.
#pragma once

#include <memory>

#include <QApplication>
#include <gtest/gtest.h>

#include "common/ElidedLabel.h"
#include "FakePort.h"
#include "form/Unit1.h"
#include "WindowTestSupport.h"

namespace windowtest {

class WindowFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    form_.reset();
    // The service must outlive every call made on it.
    EXPECT_TRUE(WorkersFinished()) << "a call did not end";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "busy cursor left on";
  }

  // Builds the window against `service`; the lookup account is the built-in
  // one unless a test sets its own.
  trackdesk::TForm1& Build() {
    form_.reset();
    EXPECT_TRUE(WorkersFinished());
    form_ = std::make_unique<trackdesk::TForm1>(nullptr, service.Factory());
    return *form_;
  }
  trackdesk::TForm1& form() { return *form_; }
  void Destroy() { form_.reset(); }

  // Waits until the window has no call running or waiting.
  void Settle() { ASSERT_TRUE(WaitFor([this] { return !form_->busy(); })) << "call did not end"; }

  std::string IssueLine() const { return form_->IssueLine->fullText().toStdString(); }
  std::string StatusLine() const { return form_->StatusLine->fullText().toStdString(); }

  LiveRecords live;  // before `service`, so the destruction hook is set first
  FakeService service;
  ScopedEnv no_user{"TRACKDESK_LOOKUP_USER", std::nullopt};
  ScopedEnv no_password{"TRACKDESK_LOOKUP_PASSWORD", std::nullopt};

 private:
  std::unique_ptr<trackdesk::TForm1> form_;
};

}  // namespace windowtest
