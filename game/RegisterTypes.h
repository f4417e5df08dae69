#pragma once
/// Makes the classes of every game folder, and of the libraries they build on, known to scene
/// files by name. Call it once before loading content; later calls do nothing.
void RegisterGameTypes();
