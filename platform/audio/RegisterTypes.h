#pragma once
/// Makes the classes of platform/audio/, and of the libraries it builds on, known to scene files
/// by name. Call it once before loading content; later calls do nothing.
void RegisterPlatformAudioTypes();
