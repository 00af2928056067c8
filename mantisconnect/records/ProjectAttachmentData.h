// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// ProjectAttachmentData: A document attached to a project.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

namespace NS_mantisconnect {

class ProjectAttachmentData;
using ProjectAttachmentDataArray = soap::RecordArray<ProjectAttachmentData>;

class ProjectAttachmentData : public soap::RecordBase {
 public:
  ~ProjectAttachmentData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the document's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // filename: the file name.
  const std::string& filename() const noexcept { return filename_; }
  void set_filename(const std::string& value) {
    filename_ = value;
    MarkStored(m_filename);
  }
  bool filename_stored() const noexcept { return FlagRaised(m_filename); }

  // title: the title.
  const std::string& title() const noexcept { return title_; }
  void set_title(const std::string& value) {
    title_ = value;
    MarkStored(m_title);
  }
  bool title_stored() const noexcept { return FlagRaised(m_title); }

  // description: what the document is.
  const std::string& description() const noexcept { return description_; }
  void set_description(const std::string& value) {
    description_ = value;
    MarkStored(m_description);
  }
  bool description_stored() const noexcept { return FlagRaised(m_description); }

  // size: the size in bytes.
  std::int64_t size() const noexcept { return size_; }
  void set_size(std::int64_t value) noexcept {
    size_ = value;
    MarkStored(m_size);
  }
  bool size_stored() const noexcept { return FlagRaised(m_size); }

  // content_type: the content type.
  const std::string& content_type() const noexcept { return content_type_; }
  void set_content_type(const std::string& value) {
    content_type_ = value;
    MarkStored(m_content_type);
  }
  bool content_type_stored() const noexcept { return FlagRaised(m_content_type); }

  // date_submitted: when it was attached.
  soap::XSDateTime* date_submitted() const noexcept { return date_submitted_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_date_submitted(soap::XSDateTime* value) noexcept {
    date_submitted_ = value;
    MarkStored(m_date_submitted);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_date_submitted(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(date_submitted_, value.release());
    MarkStored(m_date_submitted);
  }
  bool date_submitted_stored() const noexcept { return FlagRaised(m_date_submitted); }

  // download_url: where it can be downloaded.
  const std::string& download_url() const noexcept { return download_url_; }
  void set_download_url(const std::string& value) {
    download_url_ = value;
    MarkStored(m_download_url);
  }
  bool download_url_stored() const noexcept { return FlagRaised(m_download_url); }

  // user_id: the id of the account that attached it.
  std::int64_t user_id() const noexcept { return user_id_; }
  void set_user_id(std::int64_t value) noexcept {
    user_id_ = value;
    MarkStored(m_user_id);
  }
  bool user_id_stored() const noexcept { return FlagRaised(m_user_id); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_filename,
    m_title,
    m_description,
    m_size,
    m_content_type,
    m_date_submitted,
    m_download_url,
    m_user_id,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  std::string filename_;
  std::string title_;
  std::string description_;
  std::int64_t size_ = 0;
  std::string content_type_;
  soap::XSDateTime* date_submitted_ = nullptr;
  std::string download_url_;
  std::int64_t user_id_ = 0;
};

}  // namespace NS_mantisconnect
