// A request body read out in pieces of any size is the same document as
// the whole, with byte content as base64.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soap/codec/Base64.h"
#include "soap/codec/RequestBody.h"

namespace {

soap::ByteArray Bytes(std::size_t n) {
  soap::ByteArray bytes(n);
  for (std::size_t i = 0; i < n; ++i) {
    bytes[static_cast<std::ptrdiff_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
  }
  return bytes;
}

std::string ReadAll(soap::RequestBody& body, std::size_t room) {
  std::string out;
  std::vector<char> buffer(room);
  for (std::size_t n; (n = body.Read(buffer.data(), room)) != 0;) out.append(buffer.data(), n);
  return out;
}

TEST(RequestBody, PiecesOfAnySizeMakeTheWholeDocument) {
  struct Case {
    const char* name;
    std::vector<std::size_t> contents;  // byte content between texts
  };
  const Case cases[] = {
      {"text only", {}},
      {"empty content", {0}},
      {"one, two and three bytes (padding)", {1, 2, 3}},
      {"content back to back", {4, 5}},
      {"large content", {100000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    soap::RequestBody body;
    std::string expected;
    for (std::size_t i = 0; i < c.contents.size(); ++i) {
      const std::string text = "<content" + std::to_string(i) + ">";
      body.AppendText(text);
      expected += text;
      const soap::ByteArray bytes = Bytes(c.contents[i]);
      body.AppendBase64(bytes);
      soap::AppendBase64(expected, bytes.data(), bytes.length());
    }
    body.AppendText("</end>");
    expected += "</end>";
    EXPECT_EQ(body.size(), expected.size());
    EXPECT_EQ(body.ToString(), expected);
    for (const std::size_t room : {1, 2, 3, 4, 5, 7, 4096, 1 << 20}) {
      SCOPED_TRACE(room);
      body.Rewind();
      EXPECT_EQ(ReadAll(body, room), expected);
      EXPECT_EQ(body.Read(nullptr, 0), 0u);
    }
  }
}

TEST(Base64, EncodesEveryValueOfEveryPlace) {
  // All 256 values in each of the three places of a group, then the
  // padded endings; checked against the decoder.
  std::vector<std::uint8_t> bytes;
  for (int v = 0; v < 256; ++v) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(v), 0, 0});
  for (int v = 0; v < 256; ++v) bytes.insert(bytes.end(), {0, static_cast<std::uint8_t>(v), 0});
  for (int v = 0; v < 256; ++v) bytes.insert(bytes.end(), {0, 0, static_cast<std::uint8_t>(v)});
  for (std::size_t tail = 0; tail < 3; ++tail) {
    SCOPED_TRACE(tail);
    std::vector<std::uint8_t> input = bytes;
    for (std::size_t i = 0; i < tail; ++i) input.push_back(static_cast<std::uint8_t>(0xA5 + i));
    std::string text;
    soap::AppendBase64(text, input.data(), input.size());
    EXPECT_EQ(text.size(), soap::Base64Length(input.size()));
    EXPECT_EQ(soap::DecodeBase64(text), input);
  }
  std::string hi;
  soap::AppendBase64(hi, reinterpret_cast<const std::uint8_t*>("\x00\xFFhi"), 4);
  EXPECT_EQ(hi, "AP9oaQ==");
}

}  // namespace
