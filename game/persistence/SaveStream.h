#pragma once
// The binary stream of a save file: one UTF-8 string record of an [MS-NRBF] serialisation
// stream (header, object-string record with id 1, 7-bit encoded length, text, message end).
// The decoder accepts exactly the streams the encoder writes and nothing else, so a file that
// was cut short, padded or edited by hand is refused instead of half-read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Largest text a stream can hold: the length field is a non-negative int32.
inline constexpr std::size_t kMaxSaveTextBytes = 0x7FFFFFFF;
/// The largest save file a load reads: far above any save of the game, far below the format's
/// limit, so a huge file in a save's place costs no more memory than this.
inline constexpr std::size_t kMaxSaveFileBytes = std::size_t(16) << 20;

/// The stream wrapping `text`. Returns an empty vector (never a valid stream) when `text` is
/// not valid UTF-8 or is longer than kMaxSaveTextBytes.
std::vector<std::uint8_t> EncodeSaveStream(std::string_view text);

struct SaveStreamDecode {
  bool ok = false;
  std::string text;   ///< the stored text, when ok
  std::string error;  ///< why the bytes are not a save stream, when not ok
};

/// Reads a whole stream. Fails on a wrong header or record byte, truncation, a declared length
/// running past the end, a 7-bit length that is longer than 5 bytes, not minimal or above int32,
/// text that is not valid UTF-8, and any byte after the message-end record.
SaveStreamDecode DecodeSaveStream(std::span<const std::uint8_t> bytes);

/// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
