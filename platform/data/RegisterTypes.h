#pragma once
/// Gives every engine made afterwards its scenes, assets and stored preferences (and the
/// physics world that scene files set up). Call it once, before the first engine; later calls
/// do nothing.
void RegisterPlatformDataTypes();
