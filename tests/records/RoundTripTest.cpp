// A record decoded from a response goes back exactly as it came: the
// members the service supplied, in declaration order, and no others.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "mantisconnect.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/codec/RequestWriter.h"
#include "soap/codec/ResponseReader.h"

namespace {

using namespace NS_mantisconnect;

// The response exercises what the reader must resolve: an href to a multiRef, inline records, a
// nil record, an empty string, a member the type lacks, an array whose second item is an href, and
// an empty array. No reporter element appears at all.
constexpr const char* kIssueResponse = R"(<?xml version="1.0" encoding="UTF-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:ns1="http://localhost/mantisconnect" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
 <SOAP-ENV:Body>
  <ns1:mc_issue_getResponse>
   <return xsi:type="ns1:IssueData">
    <id xsi:type="xsd:long">12938</id>
    <view_state href="#vs"/>
    <last_updated xsi:type="xsd:dateTime">2026-12-01T09:30:00.250+01:00</last_updated>
    <project xsi:type="ns1:ObjectRef"><id xsi:type="xsd:long">1</id><name xsi:type="xsd:string">Tidewater</name></project>
    <category xsi:type="xsd:string">General</category>
    <status xsi:type="ns1:ObjectRef"><id xsi:type="xsd:long">50</id><name xsi:type="xsd:string">assigned</name></status>
    <summary xsi:type="xsd:string">Crash &lt;on&gt; save &amp; quit – äöü</summary>
    <handler xsi:type="ns1:AccountData" xsi:nil="true"/>
    <resolution xsi:type="ns1:ObjectRef"><id xsi:type="xsd:long">10</id></resolution>
    <description xsi:type="xsd:string"></description>
    <unknown_member xsi:type="xsd:string">ignored</unknown_member>
    <notes SOAP-ENC:arrayType="ns1:IssueNoteData[2]" xsi:type="SOAP-ENC:Array">
     <item xsi:type="ns1:IssueNoteData"><id xsi:type="xsd:long">7</id>
      <reporter xsi:type="ns1:AccountData"><id xsi:type="xsd:long">2</id><name xsi:type="xsd:string">username</name></reporter>
      <text xsi:type="xsd:string">first</text></item>
     <item href="#n2"/>
    </notes>
    <sticky xsi:type="xsd:boolean">false</sticky>
    <tags SOAP-ENC:arrayType="ns1:ObjectRef[0]" xsi:type="SOAP-ENC:Array"/>
   </return>
  </ns1:mc_issue_getResponse>
  <multiRef id="vs" xsi:type="ns1:ObjectRef"><id xsi:type="xsd:long">10</id><name xsi:type="xsd:string">public</name></multiRef>
  <multiRef id="n2" xsi:type="ns1:IssueNoteData"><text xsi:type="xsd:string">second</text></multiRef>
 </SOAP-ENV:Body>
</SOAP-ENV:Envelope>)";

TEST(RoundTrip, IssueFetchedAndSentBackCarriesExactlyWhatCame) {
  RegisterBinding();
  // Decoded against mc_issue_get's result type, so the record it holds is an IssueData; the
  // static_cast below depends on that.
  soap::DecodedResult result =
      soap::ReadResponse(kIssueResponse, kOperations[Op::mc_issue_get].result);
  ASSERT_TRUE(result.record);
  std::unique_ptr<IssueData> issue(static_cast<IssueData*>(result.record.release()));
  // A nil element counts as supplied: the member is stored with a null value. reporter never
  // appeared, so it is not stored and must not be written back.
  EXPECT_TRUE(issue->handler_stored());
  EXPECT_EQ(issue->handler(), nullptr);
  EXPECT_FALSE(issue->reporter_stored());
  // Only the ids change; the names that came with status and resolution stay and go back out.
  issue->status()->set_id(80);
  issue->resolution()->set_id(20);

  const soap::Arg args[] = {soap::Arg::Text("username"), soap::Arg::Text("kelpmint"),
                            soap::Arg::Integer(12938), soap::Arg::Record(issue.get())};
  const std::string request =
      soap::WriteRequest(ServiceNamespace, kOperations[Op::mc_issue_update], args);
  // Keeps from the operation's closing tag up to the end of Body, the stretch holding all the
  // written records.
  const auto from = request.find("</NS1:mc_issue_update>");
  const std::string records = request.substr(from, request.find("</SOAP-ENV:Body>") - from);
  // Members appear in the order they came, minus unknown_member, and the empty description stays
  // an empty string. Inline and multiRef records alike become hrefs, numbered by a depth-first
  // walk: the first note is #6 and its reporter #7 before the second note gets #8, and bodies
  // follow in id order.
  const std::string expected =
      "</NS1:mc_issue_update>"
      "<NS1:IssueData id=\"1\" xsi:type=\"NS1:IssueData\">"
      "<id xsi:type=\"xsd:long\">12938</id>"
      "<view_state href=\"#2\"/>"
      "<last_updated xsi:type=\"xsd:dateTime\">2026-12-01T09:30:00.250+01:00</last_updated>"
      "<project href=\"#3\"/>"
      "<category xsi:type=\"xsd:string\">General</category>"
      "<status href=\"#4\"/>"
      "<summary xsi:type=\"xsd:string\">Crash &lt;on&gt; save &amp; quit – äöü</summary>"
      "<handler xsi:nil=\"true\"/>"
      "<resolution href=\"#5\"/>"
      "<description xsi:type=\"xsd:string\"></description>"
      "<notes xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS1:IssueNoteData[2]\">"
      "<item href=\"#6\"/><item href=\"#8\"/></notes>"
      "<sticky xsi:type=\"xsd:boolean\">false</sticky>"
      "<tags xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS1:ObjectRef[0]\"></tags>"
      "</NS1:IssueData>"
      "<NS1:ObjectRef id=\"2\" xsi:type=\"NS1:ObjectRef\"><id xsi:type=\"xsd:long\">10</id>"
      "<name xsi:type=\"xsd:string\">public</name></NS1:ObjectRef>"
      "<NS1:ObjectRef id=\"3\" xsi:type=\"NS1:ObjectRef\"><id xsi:type=\"xsd:long\">1</id>"
      "<name xsi:type=\"xsd:string\">Tidewater</name></NS1:ObjectRef>"
      "<NS1:ObjectRef id=\"4\" xsi:type=\"NS1:ObjectRef\"><id xsi:type=\"xsd:long\">80</id>"
      "<name xsi:type=\"xsd:string\">assigned</name></NS1:ObjectRef>"
      "<NS1:ObjectRef id=\"5\" xsi:type=\"NS1:ObjectRef\"><id xsi:type=\"xsd:long\">20</id>"
      "</NS1:ObjectRef>"
      "<NS1:IssueNoteData id=\"6\" xsi:type=\"NS1:IssueNoteData\"><id xsi:type=\"xsd:long\">7</id>"
      "<reporter href=\"#7\"/><text xsi:type=\"xsd:string\">first</text></NS1:IssueNoteData>"
      "<NS1:AccountData id=\"7\" xsi:type=\"NS1:AccountData\"><id xsi:type=\"xsd:long\">2</id>"
      "<name xsi:type=\"xsd:string\">username</name></NS1:AccountData>"
      "<NS1:IssueNoteData id=\"8\" xsi:type=\"NS1:IssueNoteData\">"
      "<text xsi:type=\"xsd:string\">second</text></NS1:IssueNoteData>";
  // Breaking after every tag makes a mismatch show up line by line in the failure output.
  EXPECT_EQ(std::regex_replace(records, std::regex("><"), ">\n<"),
            std::regex_replace(expected, std::regex("><"), ">\n<"));
}

}  // namespace
