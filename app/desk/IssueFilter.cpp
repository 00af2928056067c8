/*
 * Decides whether an issue row passes the list's check boxes and its search text. The constructor
 * folds the text, splits it into words and precomputes, for each word, the sorted ids of statuses
 * and users whose names contain it and a flag for each category, so matching a row needs only
 * lookups. Matches first applies the mine, reported and not-closed checks, then requires every
 * word to match; a single word matches through the category, the status, the handler, the digits
 * of the id or the folded summary.
 */
#include "desk/IssueFilter.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <QStringList>

namespace trackdesk::desk {

namespace {

bool Contains(const std::vector<std::int64_t>& sorted, std::int64_t id) {
  // binary_search is valid only on sorted input; the constructor sorts both id lists for this.
  return std::binary_search(sorted.begin(), sorted.end(), id);
}

}  // namespace

IssueFilter::IssueFilter(const FilterChoice& choice, const IssueVocabulary& vocabulary,
                         const std::vector<QString>& categories)
    : mine_(choice.assigned_to_me),
      reported_(choice.reported_by_me),
      open_(choice.not_closed),
      me_(choice.me),
      closed_(vocabulary.ClosedStatus()) {
  for (QString part : choice.text.toCaseFolded().simplified().split(QChar(' '), Qt::SkipEmptyParts)) {
    Word word;
    // "#12938" names an id as the tracker writes it.
    if (part.size() > 1 && part.startsWith(QChar('#'))) part.remove(0, 1);
    word.folded = part;
    word.statuses = vocabulary.statuses.IdsContaining(part);
    word.handlers = vocabulary.users.IdsContaining(part);
    std::sort(word.statuses.begin(), word.statuses.end());
    std::sort(word.handlers.begin(), word.handlers.end());
    // The flags follow the order of `categories`, so row.category is read as an index into that
    // same vector; an out-of-range or negative index never matches by category.
    word.categories.resize(categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i) {
      word.categories[i] = categories[i].toCaseFolded().contains(part);
    }
    words_.push_back(std::move(word));
  }
}

bool IssueFilter::WordMatches(const Word& word, const IssueRow& row, const char* id_text,
                              std::size_t id_length) const {
  if (row.category >= 0 && static_cast<std::size_t>(row.category) < word.categories.size() &&
      word.categories[static_cast<std::size_t>(row.category)]) {
    return true;
  }
  if (Contains(word.statuses, row.status)) return true;
  // A handler of 0 means no handler and is never matched by name.
  if (row.handler != 0 && Contains(word.handlers, row.handler)) return true;
  // The id: only a word of digits can be found in it.
  const std::size_t length = static_cast<std::size_t>(word.folded.size());
  // A word longer than the id's digits cannot be inside it; "293" is found in id 12938, while
  // "12a" stops at the letter and falls through to the summary.
  if (length <= id_length) {
    bool digits = true;
    char text[24];
    for (std::size_t i = 0; i < length; ++i) {
      const char16_t c = word.folded[static_cast<qsizetype>(i)].unicode();
      if (c < u'0' || c > u'9') {
        digits = false;
        break;
      }
      text[i] = static_cast<char>(c);
    }
    if (digits && std::string_view(id_text, id_length).find(std::string_view(text, length)) != std::string_view::npos) {
      return true;
    }
  }
  return row.folded_summary.contains(word.folded);
}

bool IssueFilter::Matches(const IssueRow& row) const {
  // With me_ still 0, "assigned to me" and "reported by me" reject every row, because the account
  // is not known yet.
  if (mine_ && (me_ == 0 || row.handler != me_)) return false;
  if (reported_ && (me_ == 0 || row.reporter != me_)) return false;
  if (open_ && row.status == closed_) return false;
  if (words_.empty()) return true;
  char id_text[24];
  const auto [end, error] = std::to_chars(id_text, id_text + sizeof id_text, row.id);
  // If to_chars fails the id length is 0, so no word can match through the id.
  const std::size_t id_length = error == std::errc() ? static_cast<std::size_t>(end - id_text) : 0;
  for (const Word& word : words_) {
    if (!WordMatches(word, row, id_text, id_length)) return false;
  }
  return true;
}

}  // namespace trackdesk::desk
