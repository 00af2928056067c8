#include "Redactor.h"

#include <algorithm>
#include <cctype>

namespace trackdesk::cli {

namespace {

constexpr std::string_view kMask = "***";

// The password as XML text may carry it: escaped as our request writer does
// (& < > " and CR), and with ' escaped as well, as other writers do.
std::string Escape(std::string_view text, bool apostrophe) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#13;"; break;
      case '\'':
        if (apostrophe) {
          out += "&apos;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

bool IsWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || u >= 0x80;  // bytes of UTF-8 sequences count as letters
}

bool IsNameEnd(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

Redactor::Redactor(std::string password) {
  if (password.empty()) return;
  for (std::string form : {password, Escape(password, false), Escape(password, true)}) {
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(std::move(form));
  }
  std::sort(forms_.begin(), forms_.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string Redactor::RedactRequest(std::string_view body) const {
  constexpr std::string_view kOpen = "<password";
  constexpr std::string_view kClose = "</password>";
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = body.find(kOpen); at != std::string_view::npos; at = body.find(kOpen, at + 1)) {
    const std::size_t name_end = at + kOpen.size();
    if (name_end >= body.size() || !IsNameEnd(body[name_end])) continue;
    const std::size_t tag_end = body.find('>', name_end);
    if (tag_end == std::string_view::npos) break;
    if (body[tag_end - 1] == '/') continue;  // <password/>: nothing to hide
    const std::size_t close = body.find(kClose, tag_end);
    if (close == std::string_view::npos) break;
    out.append(body.substr(from, tag_end + 1 - from));
    out.append(kMask);
    from = close;
    at = close;
  }
  out.append(body.substr(from));
  return Redact(out);
}

std::string Redactor::Redact(std::string_view text) const {
  std::string out(text);
  for (const std::string& form : forms_) {
    std::string next;
    std::size_t from = 0;
    for (std::size_t at = out.find(form); at != std::string::npos; at = out.find(form, at + 1)) {
      // Only where it stands apart: a short password would otherwise mask
      // every word it occurs in.
      const std::size_t end = at + form.size();
      if ((at > 0 && IsWordChar(out[at - 1]) && IsWordChar(form.front())) ||
          (end < out.size() && IsWordChar(out[end]) && IsWordChar(form.back())) || at < from) {
        continue;
      }
      next.append(out, from, at - from);
      next.append(kMask);
      from = end;
    }
    next.append(out, from, std::string::npos);
    out = std::move(next);
  }
  return out;
}

}  // namespace trackdesk::cli
