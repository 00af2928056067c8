// issue attach ID FILE... and issue download ID ATTACHMENT_ID [-o FILE].
#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Command.h"
#include "CommandRegistry.h"
#include "UsageError.h"
#include "ProgressBar.h"
#include "commands/Everyday.h"
#include "soap/CallControl.h"

namespace trackdesk::cli::commands {

namespace {

using namespace NS_mantisconnect;

// Takes the text after the last '/': "/tmp/a.txt" gives "a.txt", "a.txt" stays itself, and "dir/"
// gives an empty name.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Chooses the type by the lower-cased text after the last dot. "archive.TAR.GZ" gives "gz", which
// maps to application/gzip. "Makefile", or an unlisted extension, falls back to
// application/octet-stream.
std::string ContentType(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, const char*> kTypes[] = {
      {"txt", "text/plain"}, {"log", "text/plain"},   {"csv", "text/csv"},         {"json", "application/json"},
      {"xml", "application/xml"}, {"png", "image/png"}, {"jpg", "image/jpeg"},    {"jpeg", "image/jpeg"},
      {"gif", "image/gif"}, {"pdf", "application/pdf"}, {"zip", "application/zip"}, {"gz", "application/gzip"},
      {"patch", "text/x-diff"}, {"diff", "text/x-diff"}};
  for (const auto& [e, type] : kTypes) {
    if (ext == e) return type;
  }
  return "application/octet-stream";
}

// Transfers at least this large show a line on stderr while they run.
constexpr std::uint64_t kLongTransfer = 1024 * 1024;

class Attach final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"issue", "attach"}; }
  std::string Summary() const override { return "attach files to an issue"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App& app) override {
    app.add_option("ID", id_, "the issue's number")->required();
    app.add_option("FILE", files_, "the files to attach")->required();
  }

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    const std::int64_t id = ParseId(id_, "ID");
    // Every file is read before anything is sent.
    std::vector<soap::ByteArray> contents;
    // An unreadable file or a bare directory name ends the command before any upload starts.
    for (const std::string& path : files_) {
      std::ifstream in(path, std::ios::binary);
      if (!in) throw UsageError("FILE: cannot read '" + path + "': " + std::strerror(errno));
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // bad() catches an error while the bytes are read, after the open succeeded.
      if (in.bad()) throw UsageError("FILE: cannot read '" + path + "': " + std::strerror(errno));
      if (BaseName(path).empty()) throw UsageError("FILE: '" + path + "' names no file");
      contents.emplace_back(std::move(bytes));
    }
    const Credentials& c = connection.credentials();
    Port& port = connection.port();
    std::ostream* progress = Connection::Progress();
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    std::string said;
    // One service call per file, in the order given. Each new attachment id goes into both the
    // JSON and the text.
    for (std::size_t i = 0; i < files_.size(); ++i) {
      const std::string name = BaseName(files_[i]);
      // The bar is shown only when a progress stream exists and the file is at least 1 MiB.
      const bool shown = progress && contents[i].size() >= kLongTransfer;
      std::string label = "sending " + name;
      // With several files the label counts them, e.g. "sending b.log (2 of 3)".
      if (files_.size() > 1) label += " (" + std::to_string(i + 1) + " of " + std::to_string(files_.size()) + ")";
      TransferBar bar(shown ? progress : nullptr, std::move(label), TransferBar::Direction::kSend);
      std::int64_t attachment = 0;
      {
        // The scope ties the bar's control to just this one call and ends when the block closes.
        soap::CallControlScope scope(bar.control());
        attachment = port.mc_issue_attachment_add(c.user, c.password, id, name, ContentType(name), contents[i]);
      }
      json.push_back({{"file", files_[i]}, {"id", attachment}});
      said += "Attached " + name + " to issue #" + std::to_string(id) + " as #" + std::to_string(attachment) + ".\n";
    }
    Print(connection, out, json, [&](const Style&) { return said; });
  }

 private:
  std::string id_;
  std::vector<std::string> files_;
};

// Writes `bytes` to `path` through a file beside it that is renamed to
// `path` only once it is whole; removed on failure.
void WriteWhole(const std::string& path, const soap::ByteArray& bytes, bool replace) {
  // With no slash the file goes in ".". Otherwise dir keeps its trailing slash, so "out/x.bin"
  // gives "out/.trackdesk-download-XXXXXX".
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string temporary = dir + (slash == std::string::npos ? "/" : "") + ".trackdesk-download-XXXXXX";
  // mkstemp replaces the X's in place, so `temporary` then holds the real name.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw UsageError("cannot write in '" + dir + "': " + std::strerror(errno));
  const auto fail = [&](const std::string& why) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write '" + path + "': " + why);
  };
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  // Short writes are continued from where they stopped, and a write interrupted by a signal is
  // retried.
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(std::strerror(errno));
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // umask can only be read by setting it, so it is set to 0 and restored on the next line. The
  // saved file then gets 0666 less the mask, e.g. 0644 under mask 022.
  const mode_t mask = ::umask(0);  // mkstemp makes the file private; a saved file gets the usual mode
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // The bytes are flushed to disk before the name appears, so the path never shows partial
  // content.
  if (::fsync(fd) != 0) fail(std::strerror(errno));
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write '" + path + "': " + std::strerror(errno));
  }
  // rename replaces an existing path. link fails with EEXIST instead, which keeps a default-named
  // download from overwriting a file.
  const int moved = replace ? ::rename(temporary.c_str(), path.c_str()) : ::link(temporary.c_str(), path.c_str());
  // errno is saved before unlink can change it.
  const int error = errno;
  ::unlink(replace && moved == 0 ? "" : temporary.c_str());
  if (moved != 0) {
    if (error == EEXIST) throw UsageError("'" + path + "' exists; give -o FILE to write it anyway, or another name");
    throw std::runtime_error("cannot write '" + path + "': " + std::strerror(error));
  }
}

// Runs "issue download". It finds the attachment in the issue's list first, so an unknown id fails
// before any bytes are fetched.
class Download final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"issue", "download"}; }
  std::string Summary() const override { return "save a file attached to an issue (-o - for stdout)"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App& app) override {
    app.add_option("ID", id_, "the issue's number")->required();
    app.add_option("ATTACHMENT_ID", attachment_, "the attachment's number ('issue show ID' lists them)")->required();
    app.add_option("-o,--output", output_, "where to save it (default: the attachment's name, never replaced)")
        ->type_name("FILE");
  }

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    const std::int64_t id = ParseId(id_, "ID");
    const std::int64_t attachment_id = ParseId(attachment_, "ATTACHMENT_ID");
    const Credentials& c = connection.credentials();
    Port& port = connection.port();
    const auto issue = soap::Adopt(port.mc_issue_get(c.user, c.password, id));
    const AttachmentData* attachment = nullptr;
    // A missing issue leaves `attachment` null, which gives the same error as a missing
    // attachment. If ids repeat, the last match is kept.
    if (issue) {
      for (const AttachmentData* a : issue->attachments()) {
        if (a && a->id() == attachment_id) attachment = a;
      }
    }
    if (!attachment) {
      throw UsageError("issue " + std::to_string(id) + " has no attachment " + std::to_string(attachment_id) +
                       "; 'trackdesk-cli issue show " + std::to_string(id) + "' lists them");
    }
    // The name the service gives is used only as a name in this folder.
    std::string path = output_;
    // The default name comes from the service. It is cut to its last path component, and control
    // bytes become '_', so it can only name a file here.
    if (path.empty()) {
      path = BaseName(attachment->filename());
      for (char& ch : path) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '_';
      }
      // An empty name, ".", or ".." would not name a file, so "attachment-ID" is used instead.
      if (path.empty() || path == "." || path == "..") path = "attachment-" + std::to_string(attachment_id);
    }
    std::ostream* progress = Connection::Progress();
    // The size the issue reports decides whether the bar is shown, before any bytes arrive.
    const bool shown = progress && static_cast<std::uint64_t>(attachment->size()) >= kLongTransfer;
    soap::ByteArray bytes;
    {
      TransferBar bar(shown ? progress : nullptr, "receiving " + path + " (" + ByteSize(attachment->size()) + ")",
                      TransferBar::Direction::kReceive);
      soap::CallControlScope scope(bar.control());
      bytes = port.mc_issue_attachment_get(c.user, c.password, attachment_id);
    }
    // "-" sends the raw bytes to the output, with no file and no summary line.
    if (path == "-") {
      out.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      return;
    }
    // Only an explicit -o may replace an existing file, while a default name never does.
    WriteWhole(path, bytes, !output_.empty());
    Print(connection, out, {{"file", path}, {"bytes", bytes.size()}}, [&](const Style&) {
      return "Saved " + path + " (" + ByteSize(bytes.size()) + ").\n";
    });
  }

 private:
  std::string id_;
  std::string attachment_;
  std::string output_;
};

}  // namespace

void RegisterTransfer(CommandRegistry& registry) {
  registry.Add(std::make_unique<Attach>());
  registry.Add(std::make_unique<Download>());
}

}  // namespace trackdesk::cli::commands
