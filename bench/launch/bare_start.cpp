// The bare SDL + GL program render_bench launches as the baseline of a start from nothing:
// prints "first-frame <ns>", the steady clock when its first frame was shown.
#include <cstdio>

#include "bench/BareStart.h"

int main(int, char**) {
  std::chrono::steady_clock::time_point shown;
  std::string error;
  if (!bench::BareStart(540, 960, shown, error)) {
    std::fprintf(stderr, "bare_start: %s\n", error.c_str());
    return 1;
  }
  std::printf(
      "first-frame %lld\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(shown.time_since_epoch()).count()));
  return 0;
}
