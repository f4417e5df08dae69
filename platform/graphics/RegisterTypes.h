#pragma once
/// Makes the cameras, lights, mesh renderers, materials, mesh assets, particle effects and
/// animators known to scene files by name. Call it once before loading content; later calls do
/// nothing.
void RegisterPlatformGraphicsTypes();
