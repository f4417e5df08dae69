#pragma once
// Cycles a light's colour, intensity and range through authored lists, each property with its
// own transition time. Each transition runs from entry A to entry B and the lists wrap.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/graphics/Rendering.h"

namespace OrvaneLibrary::Tools::Lights {

class LightParameter : public Behaviour {
  MR_OBJECT_NAMED(LightParameter, Behaviour, "OrvaneLibrary.Tools.Lights.LightParameter")
 public:
  /// The light's own value at start becomes the first entry of every animated list.
  bool selectedIsFirst = false;
  bool modifyColor = false;
  std::vector<Color> colors;
  /// Seconds of one colour transition.
  float timeColor = 1;
  bool modifyIntensity = false;
  std::vector<float> intensities;
  float timeIntensity = 1;
  bool modifyRange = false;
  std::vector<float> ranges;
  float timeRange = 1;

  // Runtime state: countdowns of the present transitions, their ends, and the B indices.
  float countTimeColor = 0, countTimeIntensity = 0, countTimeRange = 0;
  Color colorA, colorB;
  float intensityA = 0, intensityB = 0, rangeA = 0, rangeB = 0;
  int32_t colorIndex = 0, intensityIndex = 0, rangeIndex = 0;
  Handle<Light> lightComponent;

  /// Too few entries log an error and stop animating that property only.
  void OnStart() override;
  /// The light shows A when a countdown is full and B when it reaches 0.
  void OnFrame() override;

  static void Reflect(Reflector& r);

 private:
  void SetColor();
  void SetIntensity();
  void SetRange();
};

}  // namespace OrvaneLibrary::Tools::Lights
