/*
 * Drives each progress widget through its own public methods once a frame; an unset handle just
 * skips that widget.
 */
#include "game/ui/WidgetsDemo.h"
#include "platform/core/Input.h"


namespace {
// Added per frame, not per second: a sweep takes about 1000 frames.
constexpr float kStep = 0.001f;

template <class Widget>
void Creep(Widget* widget) {
  if (!widget) return;
  widget->SetFillValue(widget->fillValue() + kStep);
  if (widget->fillValue() >= 1) widget->SetFillValue(0);
}
}  // namespace

void WidgetsDemo::OnFrame() {
  Creep(progressBar.Get());
  Creep(progressCircle.Get());
  if (ProgressDots* dots = progressDots.Get()) {
    const Input& input = this->input();
    if (input.GetKeyDown(Key::Left)) dots->PreviousStep();
    if (input.GetKeyDown(Key::Right)) dots->NextStep();
  }
}
