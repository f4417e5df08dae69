#pragma once
/// Makes every class the game's content may name known to scene files: the game, the makers'
/// library, the prototypes and, in the window build, the renderer's. Call it once at start-up.
void RegisterAppTypes();
