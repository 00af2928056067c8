// A request body read out in pieces of any size is the same document as
// the whole, with byte content as base64.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

// The text of a plain six-bits-at-a-time loop.
std::string PlainBase64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  std::uint32_t bits = 0;
  int held = 0;
  for (const std::uint8_t b : bytes) {
    bits = bits << 8 | b;
    held += 8;
    for (; held >= 6; held -= 6) text += kAlphabet[(bits >> (held - 6)) & 63];
  }
  if (held > 0) text += kAlphabet[(bits << (6 - held)) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

TEST(Base64, EveryEncoderOfThisMachineWritesTheSameText) {
  // The vector encoders read ahead of the group they encode and hand the
  // rest to a narrower one: every length up to a few rounds of the widest,
  // every byte value in every place of a group, and input that starts at
  // every alignment. Each input sits at the end of its own allocation, so
  // a read past it shows under AddressSanitizer, and the output is followed
  // by a guard that must stay untouched.
  std::vector<std::vector<std::uint8_t>> inputs;
  for (std::size_t n = 0; n <= 200; ++n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 151 + n * 7 + 0x3D);
    inputs.push_back(bytes);
  }
  std::vector<std::uint8_t> every;
  for (int place = 0; place < 3; ++place) {
    for (int v = 0; v < 256; ++v) {
      std::uint8_t group[3] = {0x55, 0xAA, 0x0F};
      group[place] = static_cast<std::uint8_t>(v);
      every.insert(every.end(), group, group + 3);
    }
  }
  for (std::size_t cut = 0; cut < 32; ++cut) inputs.emplace_back(every.begin() + cut, every.end());

  for (const soap::Base64Encoder& encoder : soap::Base64EncodersOfThisMachine()) {
    SCOPED_TRACE(encoder.name);
    for (const std::vector<std::uint8_t>& input : inputs) {
      SCOPED_TRACE(input.size());
      const auto owned = std::make_unique<std::uint8_t[]>(input.size());
      std::copy(input.begin(), input.end(), owned.get());
      const std::size_t length = soap::Base64Length(input.size());
      std::string out(length + 8, '#');
      ASSERT_EQ(encoder.encode(owned.get(), input.size(), out.data()), length);
      EXPECT_EQ(out.substr(0, length), PlainBase64(input));
      EXPECT_EQ(out.substr(length), "########");
    }
  }
}

}  // namespace
