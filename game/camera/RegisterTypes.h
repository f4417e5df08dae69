#pragma once
/// Makes the classes of game/camera/, and of the libraries it builds on, known to scene files by
/// name. Call it once before loading content; later calls do nothing.
void RegisterGameCameraTypes();
