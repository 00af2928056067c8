// The readable excerpt of a response body that errors carry.
#include <gtest/gtest.h>

#include <string>

#include "soap/Readable.h"
#include "soap/transport/ResponseExcerpt.h"

namespace {

struct ExcerptCase {
  const char* name;
  std::string body;
  const char* content_type;
  std::string expected;
};

TEST(ResponseExcerptTest, BodiesBecomeShortReadableText) {
  const std::string long_text(400, 'a');
  const ExcerptCase cases[] = {
      {"html_reduced_to_text",
       "<html><head><title>Oops</title><STYLE>p{}</STYLE><script type=\"x\">if (a<b) {}</script>"
       "</head><body><!-- <b>hidden</b> --><p>Caf&eacute; &amp; &#x263A; &#9731;</p></body></html>",
       "text/html", "Oops Caf\xC3\xA9 & \xE2\x98\xBA \xE2\x98\x83"},
      {"html_known_by_its_start", "  <!DOCTYPE html><html><p>down</p></html>", "", "down"},
      {"xml_reduced_to_text",
       "<?xml version=\"1.0\"?>\n<f><code>Client</code>\n  <text>No &lt;id&gt; <![CDATA[a<b]]></text></f>",
       "text/xml", "Client No <id> a<b"},
      {"markup_without_text_kept", "<error code=\"42\"/>", "text/xml", "<error code=\"42\"/>"},
      {"latin1", "Fr\xE9quence", "text/plain; charset=iso-8859-1", "Fr\xC3\xA9quence"},
      {"controls_and_bad_bytes_escaped", std::string("a\x01z\xFF\xC3", 5), "text/xml",
       "a\\x01z\\xFF\\xC3"},
      {"cut_after_300_characters", long_text, "text/plain", std::string(300, 'a') + "..."},
      {"cut_between_characters", std::string(299, 'a') + "\xC3\xA9\xC3\xA9", "text/plain",
       std::string(299, 'a') + "\xC3\xA9..."},
      {"unknown_reference_kept", "<html>&bogus; &#xZZ; &</html>", "text/html", "&bogus; &#xZZ; &"},
  };
  for (const ExcerptCase& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string got = soap::ReadableExcerpt(row.body, row.content_type);
    EXPECT_EQ(got, row.expected);
    EXPECT_EQ(soap::Readable(got), got);
  }
}

}  // namespace
