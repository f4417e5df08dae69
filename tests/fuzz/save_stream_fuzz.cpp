// libFuzzer target for the save-stream decoder (built by tests/fuzz/run.sh, not by CMake).
// Beyond "no crash", it checks the two properties the store relies on: an accepted stream is
// exactly what the encoder writes for its text, and any UTF-8 input survives an encode-decode.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/persistence/SaveStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const SaveStreamDecode decoded = DecodeSaveStream(bytes);
  if (decoded.ok) {
    const auto again = EncodeSaveStream(decoded.text);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) __builtin_trap();
  } else if (decoded.error.empty() || !decoded.text.empty()) {
    __builtin_trap();
  }

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto encoded = EncodeSaveStream(text);
  if (encoded.empty() != !IsValidUtf8(text)) __builtin_trap();
  if (!encoded.empty()) {
    const SaveStreamDecode back = DecodeSaveStream(encoded);
    if (!back.ok || back.text != text) __builtin_trap();
  }
  return 0;
}
