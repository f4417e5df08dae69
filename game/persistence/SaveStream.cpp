/*
 * Converts between a text and the exact bytes of a save file, and checks UTF-8 for both
 * directions. Decoding walks the encoder's layout with one position: fixed prefix, length, text,
 * end byte. The first difference stops it with a French reason, often with the byte's position. No
 * state is kept between calls.
 */
#include "game/persistence/SaveStream.h"

#include <array>

namespace {
// Stream header (root id 1, header id -1, version 1.0), then the object-string record, id 1.
constexpr std::array<std::uint8_t, 22> kPrefix = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00};
constexpr std::uint8_t kMessageEnd = 0x0B;
// An int32 length has 31 bits; four groups of 7 bits hold 28, so a fifth is needed.
constexpr std::size_t kMaxLengthBytes = 5;

SaveStreamDecode Fail(std::string error) { return {false, {}, std::move(error)}; }

std::string Truncated(std::size_t at) { return "flux tronqué à l'octet " + std::to_string(at); }

// Bytes of one UTF-8 sequence starting with `lead`, or 0 when `lead` cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
  // leads from 0xF5 lie beyond U+10FFFF.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}
}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = SequenceLength(lead);
    // Checked before the following bytes are read, so a sequence cut off at the end is not read
    // past.
    if (n == 0 || text.size() - i < n) return false;
    // The second byte carries the limits that rule out overlong forms, surrogates and
    // code points above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // For example, E0 9F would be overlong, ED A0 would start a surrogate and F4 90 would pass
    // U+10FFFF.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
    }
    i += n;
  }
  return true;
}

std::vector<std::uint8_t> EncodeSaveStream(std::string_view text) {
  if (text.size() > kMaxSaveTextBytes || !IsValidUtf8(text)) return {};
  std::vector<std::uint8_t> out(kPrefix.begin(), kPrefix.end());
  out.reserve(kPrefix.size() + kMaxLengthBytes + text.size() + 1);
  auto length = static_cast<std::uint32_t>(text.size());
  // Low 7 bits first, with the top bit set while more follow: 300 is written as AC 02. An empty
  // text still gets one length byte, 00.
  while (length >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(kMessageEnd);
  return out;
}

SaveStreamDecode DecodeSaveStream(std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    if (i == bytes.size()) return Fail(Truncated(i));
    if (bytes[i] != kPrefix[i]) return Fail("octet inattendu à la position " + std::to_string(i));
  }

  std::size_t pos = kPrefix.size();
  std::uint32_t length = 0;
  for (std::size_t k = 0;; ++k) {
    if (k == kMaxLengthBytes) return Fail("longueur 7 bits de plus de 5 octets");
    if (pos == bytes.size()) return Fail(Truncated(pos));
    const std::uint8_t b = bytes[pos++];
    // The fifth group holds bits 28..30 only; anything above would pass int32.
    if (k == kMaxLengthBytes - 1 && b > 0x07) return Fail("longueur 7 bits au-delà de int32");
    // Undoes the encoder's grouping: AC 02 gives 44 + (2 << 7) = 300.
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
    // 80 00 would also read as 0, but the encoder writes that as a single 00.
    if ((b & 0x80) == 0) {
      // The writer never emits a zero last group after the first; such a length is forged.
      if (k > 0 && b == 0) return Fail("longueur 7 bits non minimale");
      break;
    }
  }

  // Comparing with what is left, before the view is made, keeps the text inside the buffer.
  const std::size_t remaining = bytes.size() - pos;
  if (length > remaining) {
    return Fail("la longueur déclarée (" + std::to_string(length) + " octets) dépasse la fin du flux");
  }
  // Only a view; the text is copied once every check has passed.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data() + pos), length);
  pos += length;
  if (pos == bytes.size()) return Fail("fin de message manquante");
  if (bytes[pos] != kMessageEnd) {
    return Fail("octet inattendu à la position " + std::to_string(pos));
  }
  // The end byte must be the last one, so appended data is refused.
  if (++pos != bytes.size()) {
    return Fail(std::to_string(bytes.size() - pos) + " octets après la fin de message");
  }
  if (!IsValidUtf8(text)) return Fail("texte UTF-8 invalide");
  return {true, std::string(text), {}};
}
