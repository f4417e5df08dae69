/*
 * Passes shared texts to an installed handler and remembers the last one and the count.
 */
#include "platform/sdk/ShareSheet.h"

namespace {
struct State {
  ShareSheet::Handler handler;
  std::string last;
  int count = 0;
};
State& Shared() {
  static State state;
  return state;
}
}  // namespace

void ShareSheet::SetHandler(Handler i_Handler) { Shared().handler = std::move(i_Handler); }

bool ShareSheet::Share(const std::string& i_Text) {
  State& s = Shared();
  s.last = i_Text;
  ++s.count;
  // An empty std::function would throw when called, so it is tested first.
  return s.handler && s.handler(i_Text);
}

const std::string& ShareSheet::LastText() { return Shared().last; }
int ShareSheet::Count() { return Shared().count; }
void ShareSheet::Reset() { Shared() = State{}; }
