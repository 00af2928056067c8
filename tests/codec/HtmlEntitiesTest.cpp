// The HTML 4 entity table and the rewrite that lets HTML fault text through.
#include <gtest/gtest.h>

#include "soap/xml/HtmlEntities.h"

namespace {

// Each row pairs an entity name with the code point the table must return, with at least one name
// from each group of the HTML 4 set. SCOPED_TRACE puts the name into any failure message. The
// total of 252 pins down the size of the whole table. The failing lookups show that 0 is the
// answer for a name that is missing, for a name in the wrong case, and for an empty name.
TEST(HtmlEntities, TableCoversEachGroupOfHtml4) {
  struct Row {
    const char* name;
    std::uint32_t code_point;
  };
  const Row rows[] = {
      {"nbsp", 160},  {"yuml", 255},    {"Auml", 196},     {"szlig", 223},   {"quot", 34},
      {"amp", 38},    {"euro", 8364},   {"OElig", 338},    {"ndash", 8211},  {"fnof", 402},
      {"Alpha", 913}, {"omega", 969},   {"thetasym", 977}, {"hellip", 8230}, {"alefsym", 8501},
      {"hArr", 8660}, {"forall", 8704}, {"sdot", 8901},    {"lang", 9001},   {"diams", 9830},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(soap::HtmlEntityCodePoint(row.name), row.code_point);
  }
  EXPECT_EQ(soap::kHtmlEntityCount, 252u);
  // Names are case sensitive; XML's own apos is not an HTML 4 entity.
  EXPECT_EQ(soap::HtmlEntityCodePoint("AUML"), 0u);
  EXPECT_EQ(soap::HtmlEntityCodePoint("apos"), 0u);
  EXPECT_EQ(soap::HtmlEntityCodePoint(""), 0u);
}

TEST(HtmlEntities, Rewrite) {
  struct Row {
    const char* name;
    const char* in;
    const char* out;  // nullptr: nothing to replace
  };
  // A null out means ReplaceHtmlEntities returns an empty optional because it made no replacement,
  // so the caller keeps its input as it is. HTML-only names become decimal references, for example
  // &uuml; becomes &#252;. XML's own five entities, numeric references and names without a closing
  // ';' are left as they are, and so is anything inside CDATA sections or comments.
  const Row rows[] = {
      {"NamedEntities", "f&uuml;r&nbsp;x &euro;", "f&#252;r&#160;x &#8364;"},
      {"XmlEntitiesStay", "&amp;&lt;&gt;&quot;&apos;&#39;", nullptr},
      {"UnknownNamesStay", "&bogus; &auml", nullptr},
      {"CdataAndCommentsStay", "<![CDATA[&auml;]]><!-- &ouml; -->&uuml;",
       "<![CDATA[&auml;]]><!-- &ouml; -->&#252;"},
      {"UnterminatedCdataEndsTheScan", "<![CDATA[&auml;", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The unterminated CDATA row returns nothing as well. That shows the scan stops at the open
    // section instead of rewriting the &auml; inside it.
    const std::optional<std::string> out = soap::ReplaceHtmlEntities(row.in);
    if (row.out) {
      ASSERT_TRUE(out.has_value());
      EXPECT_EQ(*out, row.out);
    } else {
      EXPECT_FALSE(out.has_value());
    }
  }
}

}  // namespace
