// Which loaded issues the desk's list shows: a plain predicate over compact
// rows, with no widgets. The typed text is split into words at white space;
// every word must be found, ignoring case, in one of the issue's id,
// summary, handler, status or category ("ui 129" finds issue 12938 of
// category UI). The quick choices narrow further: handled by the signed-in
// account, reported by it, not closed.
//
// Everything that does not depend on the row (folding the words, which
// statuses, accounts and categories each word names) is worked out once
// when the filter is built, so testing a row is a loop over numbers and one
// substring search in its summary.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "desk/IssueRow.h"
#include "desk/IssueVocabulary.h"

namespace trackdesk::desk {

struct FilterChoice {
  QString text;
  bool assigned_to_me = false;
  bool reported_by_me = false;
  bool not_closed = false;
  std::int64_t me = 0;  // the signed-in account's id; 0 when not known

  friend bool operator==(const FilterChoice&, const FilterChoice&) = default;
};

class IssueFilter {
 public:
  // Lets every row through.
  IssueFilter() = default;
  // `categories` are the names the rows' category indexes refer to.
  IssueFilter(const FilterChoice& choice, const IssueVocabulary& vocabulary,
              const std::vector<QString>& categories);

  bool Matches(const IssueRow& row) const;
  // True when no row is left out.
  bool PassesAll() const noexcept { return words_.empty() && !mine_ && !reported_ && !open_; }

 private:
  struct Word {
    QString folded;
    std::vector<std::int64_t> statuses;  // sorted
    std::vector<std::int64_t> handlers;  // sorted
    std::vector<bool> categories;        // by category index
  };
  bool WordMatches(const Word& word, const IssueRow& row, const char* id_text, std::size_t id_length) const;

  std::vector<Word> words_;
  bool mine_ = false;
  bool reported_ = false;
  bool open_ = false;
  std::int64_t me_ = 0;
  std::int64_t closed_ = 0;
};

}  // namespace trackdesk::desk
