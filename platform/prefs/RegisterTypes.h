#pragma once
/// Gives every engine made afterwards its stored preferences. Call it once, before the first
/// engine; later calls do nothing.
void RegisterPlatformPrefsTypes();
