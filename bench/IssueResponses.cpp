/*
 * Generates fake issue data for benchmarks and writes it as the SOAP response of
 * mc_project_get_issues. Issue builds a tree of Rec and Member values from a generator seeded by
 * the issue's index, so the same index always yields the same issue. Writer turns a tree into XML
 * in one of two ways. In place, nested records become nested elements. In the href form, Number
 * gives each record an id, references stand where the records would be, and MultiRef then writes
 * every record as its own Body element. MakeIssueWithNotes fills a generated IssueData object
 * directly instead.
 */
#include "IssueResponses.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace bench {
namespace {

// A record as the generator builds it, before it is written in either form.
struct Rec;

// One named value of a record. Only the fields for its kind are filled, and the helper functions
// below set them in declaration order.
struct Member {
  enum class Kind { kText, kLong, kBoolean, kDate, kNil, kRecord, kArray };
  std::string_view name;
  Kind kind;
  std::string text;               // kText (raw, escaped when written), kLong, kBoolean, kDate
  std::unique_ptr<Rec> record;    // kRecord
  std::string_view element_type;  // kArray
  std::vector<std::unique_ptr<Rec>> items;  // kArray
};

struct Rec {
  std::string_view type;
  std::vector<Member> members;
  // Assigned by Writer::Number just before writing; the in-place form never reads it.
  unsigned id = 0;  // reference id in the href form, numbered depth first
};

class Random {
 public:
  // Xorshift generator. A zero state would stay zero forever, and the added one turns seed 0 into
  // state 1.
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // Returns 0 to n-1 as a remainder, so n must be positive. Example: Below(12) plus 1 gives a
  // month from 1 to 12.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  template <std::size_t N>
  std::string_view Pick(const std::string_view (&items)[N]) {
    // The array size comes from the parameter's type, so each list is passed without a count.
    return items[Next() % N];
  }

 private:
  std::uint64_t state_;
};

// Some words hold characters that Escape must replace and some are multibyte UTF-8, so generated
// text exercises both escaping and Unicode.
constexpr std::string_view kWords[] = {
    "the",      "report", "window",      "crashes", "when",       "saving",      "Größe",
    "naïve",    "café",   "Überprüfung", "déjà",    "vu",         "smörgåsbord", "Ærø",
    "Привет",   "日本語", "žluťoučký",   "kůň",     "price",      "in",          "€",
    "field",    "value",  "after",       "update",  "server",     "returns",     "error",
    "list",     "button", "<b>bold</b>", "a & b",   "\"quoted\"", "x < y",       "<br/>",
    "settings", "export", "import",      "user",    "project",    "filter",      "status"};

constexpr std::string_view kStatus[] = {"new",      "feedback", "acknowledged", "confirmed",
                                        "assigned", "resolved", "closed"};
constexpr std::string_view kPeople[] = {"administrator", "jörg.müller", "ana.lópez", "li.wei",
                                        "ola.nordmann",  "françois",    "reporter",  "developer"};

// Joins `words` random words with single spaces and ends with a period; zero words give just the
// period.
std::string Sentence(Random& random, int words) {
  std::string s;
  for (int i = 0; i < words; ++i) {
    if (i) s += ' ';
    s += random.Pick(kWords);
  }
  s += '.';
  return s;
}

std::string Date(Random& random) {
  std::string s = "2024-";
  // Days stop at 28, so every month gets a valid day.
  const int month = 1 + random.Below(12), day = 1 + random.Below(28);
  const int hour = random.Below(24), minute = random.Below(60), second = random.Below(60);
  // Writes a value below 100 as two digits with a leading zero, so 7 becomes "07".
  auto two = [&s](int v) {
    s += static_cast<char>('0' + v / 10);
    s += static_cast<char>('0' + v % 10);
  };
  two(month);
  s += '-';
  two(day);
  s += 'T';
  two(hour);
  s += ':';
  two(minute);
  s += ':';
  two(second);
  // Half the dates end in Z and half carry a +01:00 offset, so both forms occur.
  s += random.Below(2) ? "+01:00" : "Z";
  return s;
}

Member Text(std::string_view name, std::string value) {
  // Aggregate order is name, kind, text, record, element type, items; the fields this kind does
  // not use are left empty.
  return Member{name, Member::Kind::kText, std::move(value), {}, {}, {}};
}
Member Long(std::string_view name, long long value) {
  return Member{name, Member::Kind::kLong, std::to_string(value), {}, {}, {}};
}
Member Boolean(std::string_view name, bool value) {
  return Member{name, Member::Kind::kBoolean, value ? "true" : "false", {}, {}, {}};
}
Member DateMember(std::string_view name, std::string value) {
  return Member{name, Member::Kind::kDate, std::move(value), {}, {}, {}};
}
// Carries no value; Members writes it as an empty element marked xsi:nil.
Member Nil(std::string_view name) { return Member{name, Member::Kind::kNil, {}, {}, {}, {}}; }
Member Record(std::string_view name, std::unique_ptr<Rec> r) {
  return Member{name, Member::Kind::kRecord, {}, std::move(r), {}, {}};
}
Member Array(std::string_view name, std::string_view element_type,
             std::vector<std::unique_ptr<Rec>> items) {
  return Member{name, Member::Kind::kArray, {}, {}, element_type, std::move(items)};
}

std::unique_ptr<Rec> ObjectRef(Random& random, std::string_view name) {
  auto r = std::make_unique<Rec>();
  r->type = "ObjectRef";
  // Ids run from 10 to 89.
  r->members.push_back(Long("id", 10 + random.Below(80)));
  r->members.push_back(Text("name", std::string(name)));
  return r;
}

std::unique_ptr<Rec> Account(Random& random) {
  auto r = std::make_unique<Rec>();
  r->type = "AccountData";
  const std::string_view who = random.Pick(kPeople);
  r->members.push_back(Long("id", 1 + random.Below(500)));
  r->members.push_back(Text("name", std::string(who)));
  r->members.push_back(Text("real_name", "Real " + std::string(who)));
  r->members.push_back(Text("email", std::string(who) + "@example.org"));
  return r;
}

std::unique_ptr<Rec> Note(Random& random, int issue) {
  auto r = std::make_unique<Rec>();
  r->type = "IssueNoteData";
  // The issue index times ten plus 0 to 9, so index 4 gives 40 to 49.
  r->members.push_back(Long("id", issue * 10 + random.Below(10)));
  r->members.push_back(Record("reporter", Account(random)));
  r->members.push_back(Text("text", Sentence(random, 8 + random.Below(16))));
  r->members.push_back(Record("view_state", ObjectRef(random, "public")));
  r->members.push_back(DateMember("date_submitted", Date(random)));
  r->members.push_back(DateMember("last_modified", Date(random)));
  r->members.push_back(Long("time_tracking", random.Below(120)));
  r->members.push_back(Long("note_type", 0));
  r->members.push_back(Text("note_attr", ""));
  return r;
}

std::unique_ptr<Rec> Attachment(Random& random, int issue) {
  auto r = std::make_unique<Rec>();
  r->type = "AttachmentData";
  // The issue index times three plus 0 to 2, so index 5 gives 15 to 17.
  r->members.push_back(Long("id", issue * 3 + random.Below(3)));
  r->members.push_back(Text("filename", "screenshot-" + std::to_string(issue) + ".png"));
  r->members.push_back(Long("size", 1000 + random.Below(900000)));
  r->members.push_back(Text("content_type", "image/png"));
  r->members.push_back(DateMember("date_submitted", Date(random)));
  r->members.push_back(Text("download_url", "http://localhost/demo/file_download.php?file_id=" +
                                                std::to_string(issue) + "&type=bug"));
  r->members.push_back(Long("user_id", 1 + random.Below(500)));
  return r;
}

std::unique_ptr<Rec> Issue(int index) {
  // Seeding by index plus one makes each issue reproducible, and MakeIssuesResponse relies on that
  // when it builds the same issues twice. Every value is drawn from this one generator in order,
  // so adding, removing or reordering any random call changes every value after it.
  Random random(static_cast<std::uint64_t>(index) + 1);
  auto r = std::make_unique<Rec>();
  r->type = "IssueData";
  auto& m = r->members;
  // Issue ids start at 1 for index 0.
  m.push_back(Long("id", index + 1));
  m.push_back(Record("view_state", ObjectRef(random, "public")));
  m.push_back(DateMember("last_updated", Date(random)));
  m.push_back(Record("project", ObjectRef(random, "Trackdesk Ünïcode project")));
  m.push_back(Text("category", "General"));
  m.push_back(Record("priority", ObjectRef(random, "normal")));
  m.push_back(Record("severity", ObjectRef(random, "minor")));
  m.push_back(Record("status", ObjectRef(random, random.Pick(kStatus))));
  m.push_back(Record("reporter", Account(random)));
  m.push_back(Text("summary", Sentence(random, 8)));
  m.push_back(Text("version", "1." + std::to_string(random.Below(9))));
  m.push_back(Text("build", ""));
  m.push_back(Text("platform", "x86_64"));
  m.push_back(Text("os", "Debian"));
  m.push_back(Text("os_build", "12"));
  m.push_back(Record("reproducibility", ObjectRef(random, "always")));
  m.push_back(DateMember("date_submitted", Date(random)));
  m.push_back(Long("sponsorship_total", 0));
  m.push_back(Record("handler", Account(random)));
  m.push_back(Record("projection", ObjectRef(random, "none")));
  m.push_back(Record("eta", ObjectRef(random, "none")));
  m.push_back(Record("resolution", ObjectRef(random, "open")));
  m.push_back(Text("fixed_in_version", ""));
  m.push_back(Text("target_version", "2.0"));
  m.push_back(Text("description", Sentence(random, 10 + random.Below(20))));
  m.push_back(Text("steps_to_reproduce", Sentence(random, 6 + random.Below(12))));
  m.push_back(Text("additional_information", Sentence(random, 5 + random.Below(10))));
  std::vector<std::unique_ptr<Rec>> attachments;
  // Zero or one attachment.
  for (int i = random.Below(2); i > 0; --i) attachments.push_back(Attachment(random, index));
  m.push_back(Array("attachments", "AttachmentData", std::move(attachments)));
  std::vector<std::unique_ptr<Rec>> relationships;
  // A relationship appears with a chance of one in three.
  if (random.Below(3) == 0) {
    auto rel = std::make_unique<Rec>();
    rel->type = "RelationshipData";
    rel->members.push_back(Long("id", index));
    rel->members.push_back(Record("type", ObjectRef(random, "related to")));
    rel->members.push_back(Long("target_id", random.Below(5000) + 1));
    relationships.push_back(std::move(rel));
  }
  m.push_back(Array("relationships", "RelationshipData", std::move(relationships)));
  std::vector<std::unique_ptr<Rec>> notes;
  // One or two notes.
  for (int i = 1 + random.Below(2); i > 0; --i) notes.push_back(Note(random, index));
  m.push_back(Array("notes", "IssueNoteData", std::move(notes)));
  std::vector<std::unique_ptr<Rec>> fields;
  // Starting at 0 or 1 and stopping before 2 gives two fields or one. The Customer field (i = 1)
  // is always present, and Ticket only when the loop starts at 0.
  for (int i = random.Below(2); i < 2; ++i) {
    auto f = std::make_unique<Rec>();
    f->type = "CustomFieldValueForIssueData";
    f->members.push_back(Record("field", ObjectRef(random, i ? "Customer" : "Ticket")));
    f->members.push_back(Text("value", Sentence(random, 2)));
    fields.push_back(std::move(f));
  }
  m.push_back(Array("custom_fields", "CustomFieldValueForIssueData", std::move(fields)));
  // The only nil member, present in every issue.
  m.push_back(Nil("due_date"));
  std::vector<std::unique_ptr<Rec>> monitors;
  for (int i = random.Below(2); i > 0; --i) monitors.push_back(Account(random));
  m.push_back(Array("monitors", "AccountData", std::move(monitors)));
  m.push_back(Boolean("sticky", random.Below(10) == 0));
  std::vector<std::unique_ptr<Rec>> tags;
  // One or two tags, each named by a random word.
  for (int i = 1 + random.Below(2); i > 0; --i)
    tags.push_back(ObjectRef(random, random.Pick(kWords)));
  m.push_back(Array("tags", "ObjectRef", std::move(tags)));
  return r;
}

// Replaces &, <, > and " with entities. Every other byte, the apostrophe and UTF-8 sequences
// included, is copied unchanged.
void Escape(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

// Appends XML to a string the caller owns. The form chosen at construction decides how Members
// writes nested records and array items.
class Writer {
 public:
  Writer(std::string& out, ResponseForm form) : out_(out), form_(form) {}

  // Numbers a record and everything under it depth first.
  unsigned Number(Rec& r, unsigned next) {
    // Pre-order numbering: the record first, then each record member and array item in member
    // order; the return value is the next free id. Example: Number(issue, 1) gives the issue 1,
    // its view_state 2 and its project 3.
    r.id = next++;
    for (Member& m : r.members) {
      if (m.record) next = Number(*m.record, next);
      for (auto& item : m.items) next = Number(*item, next);
    }
    return next;
  }

  // Writes the record as an element that carries its type, with all members inside it; nested
  // records recurse through Members.
  void InPlace(std::string_view element, const Rec& r) {
    Open(element);
    out_ += " xsi:type=\"ns1:";
    out_ += r.type;
    out_ += "\">";
    Members(r);
    Close(element);
  }

  // The href form: the record's own Body element, then those it refers to.
  void MultiRef(const Rec& r) {
    // The element is named after the record's type and carries the id that references point to.
    out_ += "<ns1:";
    out_ += r.type;
    out_ += " id=\"";
    out_ += std::to_string(r.id);
    out_ += "\" xsi:type=\"ns1:";
    out_ += r.type;
    out_ += "\">";
    Members(r);
    out_ += "</ns1:";
    out_ += r.type;
    out_ += '>';
    // The referred records follow, each recursively with its own, in the same pre-order Number
    // used, so the ids come out in ascending order.
    for (const Member& m : r.members) {
      if (m.record) MultiRef(*m.record);
      for (const auto& item : m.items) MultiRef(*item);
    }
  }

  // An empty element whose href points to the record by its id; MultiRef must write the record
  // itself elsewhere in the Body.
  void Reference(std::string_view element, const Rec& r) {
    Open(element);
    out_ += " href=\"#";
    out_ += std::to_string(r.id);
    out_ += "\"/>";
  }

 private:
  void Open(std::string_view name) {
    out_ += '<';
    out_ += name;
  }
  void Close(std::string_view name) {
    out_ += "</";
    out_ += name;
    out_ += '>';
  }
  void Typed(std::string_view name, std::string_view type) {
    Open(name);
    out_ += " xsi:type=\"";
    out_ += type;
    out_ += "\">";
  }

  void Members(const Rec& r) {
    for (const Member& m : r.members) {
      switch (m.kind) {
        case Member::Kind::kText:
          Typed(m.name, "xsd:string");
          Escape(out_, m.text);
          Close(m.name);
          break;
        case Member::Kind::kLong:
          // Numbers, booleans and dates are written as stored; only text members pass through
          // Escape.
          Typed(m.name, "xsd:integer");
          out_ += m.text;
          Close(m.name);
          break;
        case Member::Kind::kBoolean:
          Typed(m.name, "xsd:boolean");
          out_ += m.text;
          Close(m.name);
          break;
        case Member::Kind::kDate:
          Typed(m.name, "xsd:dateTime");
          out_ += m.text;
          Close(m.name);
          break;
        case Member::Kind::kNil:
          Open(m.name);
          out_ += " xsi:nil=\"true\"/>";
          break;
        case Member::Kind::kRecord:
          if (form_ == ResponseForm::kInPlace) {
            InPlace(m.name, *m.record);
          } else {
            Reference(m.name, *m.record);
          }
          break;
        case Member::Kind::kArray:
          Open(m.name);
          // The array type names the element type and the item count, for example
          // ns1:AttachmentData[1] for one attachment. Each item is written in place or as a
          // reference, the same way as a record member.
          out_ += " xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns1:";
          out_ += m.element_type;
          out_ += '[';
          out_ += std::to_string(m.items.size());
          out_ += "]\">";
          for (const auto& item : m.items) {
            if (form_ == ResponseForm::kInPlace) {
              InPlace("item", *item);
            } else {
              Reference("item", *item);
            }
          }
          Close(m.name);
          break;
      }
    }
  }

  std::string& out_;
  ResponseForm form_;
};

// Stops inside the arrayType attribute of the returned array; the caller appends the issue count
// and closes the tag.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<SOAP-ENV:Envelope SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:ns1=\"http://localhost/mantisconnect\"><SOAP-ENV:Body>"
    "<ns1:mc_project_get_issuesResponse><return xsi:type=\"SOAP-ENC:Array\" "
    "SOAP-ENC:arrayType=\"ns1:IssueData[";

}  // namespace

std::string MakeIssuesResponse(int count, ResponseForm form) {
  std::string out;
  // Room for the whole response at once, so that building it does not
  // leave a doubled buffer in the peak memory of a --decode-once run.
  out.reserve(static_cast<std::size_t>(count) * (form == ResponseForm::kInPlace ? 6100 : 7300) +
              4096);
  Writer writer(out, form);
  out += kHead;
  out += std::to_string(count);
  out += "]\">";
  if (form == ResponseForm::kInPlace) {
    // Each issue tree is freed right after it is written, so only one is held at a time.
    for (int i = 0; i < count; ++i) writer.InPlace("item", *Issue(i));
    out += "</return></ns1:mc_project_get_issuesResponse>";
  } else {
    // Issues are generated twice (they are deterministic): once to learn
    // their reference ids for the array, once to write them.
    unsigned next = 1;
    for (int i = 0; i < count; ++i) {
      auto issue = Issue(i);
      // The first pass writes only references into the returned array; the records themselves must
      // come after the response element.
      next = writer.Number(*issue, next);
      writer.Reference("item", *issue);
    }
    out += "</return></ns1:mc_project_get_issuesResponse>";
    // Numbering restarts at 1, so the second pass gives every record the same id its reference
    // used.
    next = 1;
    for (int i = 0; i < count; ++i) {
      auto issue = Issue(i);
      next = writer.Number(*issue, next);
      writer.MultiRef(*issue);
    }
  }
  out += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return out;
}

std::unique_ptr<NS_mantisconnect::IssueData> MakeIssueWithNotes(int notes) {
  // Builds one issue object directly, with a fixed id, a summary that needs escaping, a 2000-byte
  // description and `notes` notes.
  auto issue = std::make_unique<NS_mantisconnect::IssueData>();
  issue->set_id(4711);
  issue->set_summary("Größe & <markup> in a summary");
  issue->set_description(std::string(2000, 'd'));
  // The array is sized first and each slot is then filled by index.
  NS_mantisconnect::IssueNoteDataArray array(static_cast<std::size_t>(notes));
  for (int i = 0; i < notes; ++i) {
    auto* note = new NS_mantisconnect::IssueNoteData;
    note->set_id(i);
    // About 235 bytes for a one-digit index, including characters that need escaping and multibyte
    // UTF-8.
    note->set_text("Note " + std::to_string(i) + ": déjà vu <again> & again, " +
                   std::string(200, 'n'));
    note->set_date_submitted(new soap::XSDateTime("2024-03-05T10:20:30+01:00"));
    auto* reporter = new NS_mantisconnect::AccountData;
    // Reporter ids cycle through 0 to 16, so note 20 gets 3.
    reporter->set_id(i % 17);
    reporter->set_name("reporter");
    note->set_reporter(reporter);
    array[i] = note;
  }
  issue->set_notes(array);
  return issue;
}

}  // namespace bench
