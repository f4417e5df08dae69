#pragma once
// Animates the three progress widgets: bar and circle creep up by 0.001 a frame and the bar
// starts over when full; the arrow keys step the dots back and forth.
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressCircle.h"
#include "game/ui/ProgressDots.h"
#include "platform/core/Component.h"

class WidgetsDemo : public Behaviour {
  MR_OBJECT(WidgetsDemo, Behaviour)
 public:
  Handle<ProgressBar> progressBar;
  Handle<ProgressCircle> progressCircle;
  Handle<ProgressDots> progressDots;

  static void Reflect(Reflector& r) {
    r.Field("progressBar", &WidgetsDemo::progressBar)
        .Field("progressCircle", &WidgetsDemo::progressCircle)
        .Field("progressDots", &WidgetsDemo::progressDots);
  }
  void OnFrame() override;
};
