#pragma once
// The desktop window's way of sharing: the daily card's Share puts its text on the system
// clipboard through SDL (the window must be open while the game runs).

/// Makes every later ShareSheet::Share copy its text to the clipboard.
void ShareToClipboard();
