// Prints the X clipboard's text, read as another program would read it: the clipboard test
// runs this beside the game while the game owns the clipboard. Exit status 1 without a display
// or text.
#include <SDL.h>

#include <cstdio>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "clipboard_read: no video driver: %s\n", SDL_GetError());
    return 1;
  }
  char* text = SDL_HasClipboardText() ? SDL_GetClipboardText() : nullptr;
  const bool any = text && *text;
  if (any) std::fputs(text, stdout);
  SDL_free(text);
  SDL_Quit();
  return any ? 0 : 1;
}
