#include "soap/codec/Base64.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TRACKDESK_BASE64_X86 1
#include <immintrin.h>
#else
#define TRACKDESK_BASE64_X86 0
#endif

namespace soap {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kReverse = MakeReverse();

// The two characters of every 12-bit value.
constexpr std::array<std::array<char, 2>, 4096> MakePairs() {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (std::size_t v = 0; v < 4096; ++v) pairs[v] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
  return pairs;
}
constexpr auto kPairs = MakePairs();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The portable encoder: twelve bits at a time, one look-up giving two
// characters.
std::size_t EncodePortable(const std::uint8_t* data, std::size_t size, char* out) noexcept {
  char* const start = out;
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t v =
        (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
    std::memcpy(out, kPairs[v >> 12].data(), 2);
    std::memcpy(out + 2, kPairs[v & 0xFFF].data(), 2);
    out += 4;
  }
  if (size - i == 1) {
    const std::uint32_t v = std::uint32_t{data[i]} << 16;
    *out++ = kAlphabet[v >> 18];
    *out++ = kAlphabet[(v >> 12) & 63];
    *out++ = '=';
    *out++ = '=';
  } else if (size - i == 2) {
    const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
    *out++ = kAlphabet[v >> 18];
    *out++ = kAlphabet[(v >> 12) & 63];
    *out++ = kAlphabet[(v >> 6) & 63];
    *out++ = '=';
  }
  return static_cast<std::size_t>(out - start);
}

#if TRACKDESK_BASE64_X86
// The vector encoder, for processors with AVX2 (a 128-bit form with SSSE3
// was slower than the portable one on the machines measured). Each 32-bit
// lane takes three bytes, which shifts and masks turn into four 6-bit
// values, and a 16-entry table gives the offset from each value to its
// character. Bytes a, b, c are placed in a lane as
// b, a, c, b, so that its low 16 bits hold a:b and its high 16 bits b:c;
// the first and third values are then the top six bits of a 10-bit and a
// 6-bit shift (mulhi), the second and fourth the low six bits moved up by
// 4 and 8 (mullo).
//
// The offset table is indexed by: 13 for values 0-25 (A-Z), 0 for 26-51
// (a-z), 1 to 10 for 52-61 (digits), 11 for 62 (+) and 12 for 63 (/).
#define TRACKDESK_BASE64_OFFSETS                                                          \
  'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, \
      '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0
#define TRACKDESK_BASE64_SPREAD 1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10

__attribute__((target("avx2"))) std::size_t EncodeAvx2(const std::uint8_t* data, std::size_t size,
                                                       char* out) noexcept {
  const __m256i spread = _mm256_setr_epi8(TRACKDESK_BASE64_SPREAD, TRACKDESK_BASE64_SPREAD);
  const __m256i offsets = _mm256_setr_epi8(TRACKDESK_BASE64_OFFSETS, TRACKDESK_BASE64_OFFSETS);
  std::size_t i = 0;
  std::size_t written = 0;
  // Twenty-four bytes a round, as two halves of twelve that each read
  // sixteen: stop while twenty-eight remain, and leave the rest to the
  // portable encoder.
  for (; i + 28 <= size; i += 24, written += 32) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 12));
    const __m256i in = _mm256_shuffle_epi8(
        _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), spread);
    const __m256i first_third = _mm256_mulhi_epu16(
        _mm256_and_si256(in, _mm256_set1_epi32(0x0fc0fc00)), _mm256_set1_epi32(0x04000040));
    const __m256i second_fourth = _mm256_mullo_epi16(
        _mm256_and_si256(in, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
    const __m256i values = _mm256_or_si256(first_third, second_fourth);
    __m256i index = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
    index = _mm256_or_si256(index, _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), values),
                                                    _mm256_set1_epi8(13)));
    const __m256i text = _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, index));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + written), text);
  }
  return written + EncodePortable(data + i, size - i, out + written);
}

// With AVX-512 VBMI the same lanes are made by one byte permute, the four
// values picked out of each 64-bit pair of lanes by one multishift (bit
// offsets 10, 4, 22 and 16 from each lane's start, as above), and their
// characters looked up by a second permute of the alphabet.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t EncodeAvx512Vbmi(
    const std::uint8_t* data, std::size_t size, char* out) noexcept {
  const __m512i spread = _mm512_setr_epi32(
      0x01020001, 0x04050304, 0x07080607, 0x0a0b090a, 0x0d0e0c0d, 0x10110f10, 0x13141213,
      0x16171516, 0x191a1819, 0x1c1d1b1c, 0x1f201e1f, 0x22232122, 0x25262425, 0x28292728,
      0x2b2c2a2b, 0x2e2f2d2e);
  const __m512i shifts = _mm512_set1_epi64(0x3036242a1016040a);
  const __m512i alphabet = _mm512_loadu_si512(kAlphabet);
  std::size_t i = 0;
  std::size_t written = 0;
  // Forty-eight bytes a round, reading sixty-four. The zero-masked forms,
  // with every byte kept, because g++ 12 warns of the unmasked ones'
  // undefined merge source.
  constexpr __mmask64 kAll = ~__mmask64{0};
  for (; i + 64 <= size; i += 48, written += 64) {
    const __m512i in = _mm512_maskz_permutexvar_epi8(kAll, spread, _mm512_loadu_si512(data + i));
    const __m512i values = _mm512_maskz_multishift_epi64_epi8(kAll, shifts, in);
    _mm512_storeu_si512(out + written, _mm512_maskz_permutexvar_epi8(kAll, values, alphabet));
  }
  return written + EncodeAvx2(data + i, size - i, out + written);
}

#undef TRACKDESK_BASE64_OFFSETS
#undef TRACKDESK_BASE64_SPREAD
#endif

// The encoders this processor can run, the fastest last; how many.
std::size_t Encoders(std::array<Base64Encoder, 3>& encoders) noexcept {
  std::size_t n = 0;
  encoders[n++] = {"portable", EncodePortable};
#if TRACKDESK_BASE64_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) encoders[n++] = {"avx2", EncodeAvx2};
  if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")) {
    encoders[n++] = {"avx512vbmi", EncodeAvx512Vbmi};
  }
#endif
  return n;
}

Base64Encoder Fastest() noexcept {
  std::array<Base64Encoder, 3> encoders;
  return encoders[Encoders(encoders) - 1];
}

}  // namespace

std::vector<Base64Encoder> Base64EncodersOfThisMachine() {
  std::array<Base64Encoder, 3> encoders;
  return {encoders.begin(), encoders.begin() + Encoders(encoders)};
}

std::size_t EncodeBase64(const std::uint8_t* data, std::size_t size, char* out) noexcept {
  static const auto encode = Fastest().encode;  // chosen on the first call
  return encode(data, size, out);
}

void AppendBase64(std::string& out, const std::uint8_t* data, std::size_t size) {
  const std::size_t old = out.size();
  out.resize(old + Base64Length(size));
  EncodeBase64(data, size, out.data() + old);
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  int bits = 0;
  int quantum = 0;  // characters in the current group of four, padding included
  int padding = 0;
  for (const char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      // Padding only in the last two places of the final group.
      if (quantum < 2) return std::nullopt;
      ++padding;
      if (++quantum == 4) quantum = 0;
      continue;
    }
    if (padding) return std::nullopt;  // data after padding
    const int v = kReverse[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
    if (++quantum == 4) quantum = 0;
  }
  if (quantum != 0) return std::nullopt;  // incomplete final group
  if (padding > 2) return std::nullopt;
  // Leftover bits must be zero for a canonical encoding.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace soap
