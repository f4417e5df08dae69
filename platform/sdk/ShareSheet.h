#pragma once
// Hands a text to the platform's way of sharing it: the window copies it to the clipboard, the
// browser passes it to the Web Share API (or its clipboard). The app installs the handler; a
// run without one (headless, tests) keeps the text only, so a test can read what was shared.
#include <functional>
#include <string>

class ShareSheet {
 public:
  /// Returns true when the text went out (copied or handed on).
  using Handler = std::function<bool(const std::string&)>;
  static void SetHandler(Handler i_Handler);
  /// Shares the text through the handler; true when it went out. The text is kept either way.
  static bool Share(const std::string& i_Text);
  /// The text shared last ("" when none), and how many shares were asked for.
  static const std::string& LastText();
  static int Count();
  /// No handler, nothing shared.
  static void Reset();
};
