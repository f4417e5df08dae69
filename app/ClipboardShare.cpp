/*
 * Hands shared text to SDL's clipboard through one process-wide share handler.
 */
#include "app/ClipboardShare.h"

#include "platform/backends/sdl/Window.h"
#include "platform/sdk/ShareSheet.h"

// Call this before the first share; the handler passes on the clipboard call's result and captures
// nothing.
void ShareToClipboard() {
  ShareSheet::SetHandler([](const std::string& text) { return Window::SetClipboardText(text); });
}
