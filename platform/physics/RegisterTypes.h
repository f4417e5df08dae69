#pragma once
/// Makes the colliders, bodies and movers known to scene files by name and gives every engine
/// made afterwards its physics world. Call it once, before the first engine; later calls do
/// nothing.
void RegisterPlatformPhysicsTypes();
