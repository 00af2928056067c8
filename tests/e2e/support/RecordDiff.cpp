/*
 * Walks two records side by side through their type descriptions and collects one readable line
 * for each difference. DiffRecords and DiffArrays each build a fresh Differ, start it at an empty
 * path, and take its lines. Records and Arrays recurse into each other through Member, which
 * dispatches on each member's ValueKind. Two strings travel down the recursion: the path with
 * array indices, used in messages, and the pattern without them, matched against the ignore set,
 * so one ignore entry covers every element of an array.
 */
#include "support/RecordDiff.h"

#include <algorithm>
#include <cstdint>

#include "soap/model/XSDateTime.h"

namespace e2e {

namespace {

using soap::MemberAccess;
using soap::MemberInfo;
using soap::RecordArrayStorage;
using soap::RecordBase;
using soap::ValueKind;
using Ignore = std::set<std::string, std::less<>>;

// One comparison run: it holds a reference to the caller's ignore set and gathers messages in out_
// until Take moves them out.
class Differ {
 public:
  explicit Differ(const Ignore& ignore) : ignore_(ignore) {}

  // `path` names the value for messages; `pattern` is the same without
  // array indices, matched against the ignore list.
  void Records(const RecordBase* a, const RecordBase* b, const std::string& path,
               const std::string& pattern) {
    // The entry points pass an empty path, so a difference at the root is named "(record)" instead
    // of a line starting with a colon.
    const std::string where = path.empty() ? "(record)" : path;
    // Two nulls count as equal and give no line; one null against an object reports which side is
    // missing, e.g. "notes[1]: object != null", and stops, since there is nothing to walk.
    if (!a || !b) {
      if (a != b) Add(where + ": " + Presence(a) + " != " + Presence(b));
      return;
    }
    const soap::RecordType& type = a->record_type();
    // Types are compared by the identity of their descriptions, not by name; a class mismatch ends
    // this pair because the two member lists need not line up.
    if (&type != &b->record_type()) {
      Add(where + ": class " + std::string(type.name) + " != " + std::string(b->record_type().name));
      return;
    }
    for (const MemberInfo& m : type.members) {
      const std::string member_path = Join(path, m.name);
      const std::string member_pattern = Join(pattern, m.name);
      // Matching uses the index-free pattern, so "notes.last_modified" skips that member in every
      // element of notes; an ignored member is skipped whole, presence flag and nested members
      // included.
      if (ignore_.contains(member_pattern)) continue;
      const bool stored_a = a->IsStored(m.index);
      const bool stored_b = b->IsStored(m.index);
      // A flag mismatch is reported and the values are still compared, so a member whose flag and
      // value both differ gives two lines.
      if (stored_a != stored_b) {
        Add(member_path + ": presence flag " + Flag(stored_a) + " != " + Flag(stored_b));
      }
      Member(*a, *b, m, member_path, member_pattern);
    }
  }

  void Arrays(const RecordArrayStorage& a, const RecordArrayStorage& b, const std::string& path,
              const std::string& pattern) {
    // The length mismatch is reported once; the loop then compares only the common prefix, so
    // extra elements on either side add no further lines.
    if (a.length() != b.length()) {
      Add((path.empty() ? "(array)" : path) + ": length " + std::to_string(a.length()) + " != " +
          std::to_string(b.length()));
    }
    const std::size_t n = std::min(a.length(), b.length());
    for (std::size_t i = 0; i < n; ++i) {
      const auto index = static_cast<std::ptrdiff_t>(i);
      // Elements extend the path with their index, e.g. "notes[2]", but keep the pattern
      // unchanged, so ignore entries never carry indices.
      Records(a[index], b[index], path + "[" + std::to_string(i) + "]", pattern);
    }
  }

  std::vector<std::string> Take() { return std::move(out_); }

 private:
  // Reads the member from both records through MemberAccess with the C++ type that matches m.kind,
  // then compares as that kind needs; nested records and arrays recurse with the member's path and
  // pattern.
  void Member(const RecordBase& a, const RecordBase& b, const MemberInfo& m, const std::string& path,
              const std::string& pattern) {
    switch (m.kind) {
      case ValueKind::Integer:
        Compare(MemberAccess::Get<std::int64_t>(a, m), MemberAccess::Get<std::int64_t>(b, m), path);
        break;
      case ValueKind::Boolean:
        Compare(MemberAccess::Get<bool>(a, m), MemberAccess::Get<bool>(b, m), path);
        break;
      case ValueKind::Text: {
        const auto& x = MemberAccess::Get<std::string>(a, m);
        const auto& y = MemberAccess::Get<std::string>(b, m);
        // Text is quoted so that empty strings and trailing spaces stay visible in the message.
        if (x != y) Add(path + ": \"" + x + "\" != \"" + y + "\"");
        break;
      }
      case ValueKind::DateTime: {
        const soap::XSDateTime* x = MemberAccess::Get<soap::XSDateTime*>(a, m);
        const soap::XSDateTime* y = MemberAccess::Get<soap::XSDateTime*>(b, m);
        // Date-times are held by pointer: null on both sides is equal, null on one side is a
        // presence line, and two objects are compared with their own operator==.
        if (!x || !y) {
          if (x != y) Add(path + ": " + Presence(x) + " != " + Presence(y));
        } else if (!(*x == *y)) {
          Add(path + ": " + x->ToString() + " != " + y->ToString());
        }
        break;
      }
      case ValueKind::Record:
        Records(MemberAccess::Get<RecordBase*>(a, m), MemberAccess::Get<RecordBase*>(b, m), path,
                pattern);
        break;
      case ValueKind::RecordArray:
        Arrays(MemberAccess::Get<RecordArrayStorage>(a, m),
               MemberAccess::Get<RecordArrayStorage>(b, m), path, pattern);
        break;
      case ValueKind::ValueArray:
        // Integer element arrays go through IntegerArray; every other element kind is read as a
        // TextArray.
        if (m.array_type->element_kind == ValueKind::Integer) {
          Values(MemberAccess::Get<soap::IntegerArray>(a, m), MemberAccess::Get<soap::IntegerArray>(b, m), path);
        } else {
          Values(MemberAccess::Get<soap::TextArray>(a, m), MemberAccess::Get<soap::TextArray>(b, m), path);
        }
        break;
      // Any other kind gives a line instead of being passed over silently.
      default:
        Add(path + ": member of a kind records do not hold");
        break;
    }
  }

  template <class Array>
  void Values(const Array& x, const Array& y, const std::string& path) {
    // Different lengths, or any differing element, give a single line without positions.
    if (!std::equal(x.begin(), x.end(), y.begin(), y.end())) Add(path + ": the values differ");
  }

  template <class T>
  void Compare(const T& x, const T& y, const std::string& path) {
    // std::to_string formats both integers and booleans, so booleans show as 1 and 0.
    if (x != y) Add(path + ": " + std::to_string(x) + " != " + std::to_string(y));
  }

  static std::string Join(const std::string& path, std::string_view name) {
    // An empty parent gives just the name, so top-level members read "summary", not ".summary".
    return path.empty() ? std::string(name) : path + "." + std::string(name);
  }
  static std::string Presence(const void* p) { return p ? "object" : "null"; }
  static std::string Flag(bool stored) { return stored ? "raised" : "lowered"; }
  void Add(std::string line) { out_.push_back(std::move(line)); }

  const Ignore& ignore_;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> DiffRecords(const RecordBase* a, const RecordBase* b, const Ignore& ignore) {
  Differ differ(ignore);
  differ.Records(a, b, "", "");
  return differ.Take();
}

std::vector<std::string> DiffArrays(const RecordArrayStorage& a, const RecordArrayStorage& b,
                                    const Ignore& ignore) {
  Differ differ(ignore);
  differ.Arrays(a, b, "", "");
  return differ.Take();
}

// Walks the record's own member list in order and keeps each name whose IsStored flag is set;
// values are not read.
std::vector<std::string_view> StoredMembers(const RecordBase& record) {
  std::vector<std::string_view> names;
  for (const MemberInfo& m : record.record_type().members) {
    if (record.IsStored(m.index)) names.push_back(m.name);
  }
  return names;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Each entry is indented by two spaces and ends in a newline, so an empty list gives an empty
  // string.
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

}  // namespace e2e
