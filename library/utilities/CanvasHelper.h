#pragma once
// Fits the "SafeArea" child of an interface canvas to the screen's safe area and announces
// screen changes. The watch runs in the oldest live helper only: on mobile it watches the
// orientation and the safe area, elsewhere the resolution.
//
// The shared state (the helper list, the last seen screen, the events) belongs to the engine
// that is current, so it lives for the whole run and survives scene changes, while separate
// engines (one per test) never see each other's state.
#include <vector>

#include "foundation/Event.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

class Canvas;
class RectTransform;

namespace OrvaneLibrary::Helpers {

class CanvasHelper : public Behaviour {
  MR_OBJECT_NAMED(CanvasHelper, Behaviour, "OrvaneLibrary.Helpers.CanvasHelper")
 public:
  /// Name of the child whose rect transform is fitted to the safe area.
  static constexpr const char* kSafeAreaName = "SafeArea";

  /// Raised when a mobile screen turns.
  static Event& onOrientationChange();
  /// Raised when a desktop screen changes size.
  static Event& onResolutionChange();
  static bool isLandscape();
  /// The size delta of the oldest helper's own rect transform; zero (after an error line)
  /// without a live helper.
  static Vector2 GetCanvasSize();
  /// The size delta of the first fitted safe area in helper order, else GetCanvasSize().
  static Vector2 GetSafeAreaSize();

  Canvas* canvas() const { return m_canvas.Get(); }
  RectTransform* rectTransform() const { return m_rectTransform.Get(); }
  RectTransform* safeAreaTransform() const { return m_safeAreaTransform.Get(); }

  void OnCreate() override;
  void OnStart() override { ApplySafeArea(); }
  void OnFrame() override;
  void OnDestroy() override;

 private:
  struct Shared;
  static Shared& State(Engine& engine);
  static Shared& State();
  void ApplySafeArea();
  static void OrientationChanged();
  static void ResolutionChanged();
  static void SafeAreaChanged();

  Handle<Canvas> m_canvas;
  Handle<RectTransform> m_rectTransform;
  Handle<RectTransform> m_safeAreaTransform;
};

}  // namespace OrvaneLibrary::Helpers
