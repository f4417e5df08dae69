/*
 * Keeps the safe-area child of a canvas fitted to the screen and tells listeners when the screen
 * turns or changes size. Helpers join a list held by the engine as they are created, look up their
 * canvas, rect transform and safe-area child, and fit that child once at start. From then on the
 * front helper alone compares the screen with the last values seen, and a new safe-area size makes
 * it refit every live helper in the list. The static size queries read the same list.
 */
#include "library/utilities/CanvasHelper.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace OrvaneLibrary::Helpers {

struct CanvasHelper::Shared : EnginePart {
  explicit Shared(Engine&) {}
  unsigned hooks() const override { return 0; }
  Event onOrientationChange;
  Event onResolutionChange;
  bool isLandscape = false;
  /// Live helpers in registration order; the first one watches the screen.
  std::vector<Handle<CanvasHelper>> helpers;
  bool screenChangeVarsInitialized = false;
  ScreenOrientation lastOrientation = ScreenOrientation::Portrait;
  Vector2 lastResolution;
  Vector2 lastSafeArea;

  /// Drops entries whose helper is gone without its destruction step (engine teardown).
  void Prune() {
    std::erase_if(helpers, [](const Handle<CanvasHelper>& h) { return !h; });
  }
};

namespace {
Vector2 SafeAreaSize(const Screen& screen) {
  const Rect area = screen.SafeArea();
  return {area.width, area.height};
}
bool Differs(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() >= 1e-10f; }
}  // namespace

CanvasHelper::Shared& CanvasHelper::State(Engine& engine) { return engine.Service<Shared>(); }
CanvasHelper::Shared& CanvasHelper::State() { return State(Engine::Current()); }

Event& CanvasHelper::onOrientationChange() { return State().onOrientationChange; }
Event& CanvasHelper::onResolutionChange() { return State().onResolutionChange; }
bool CanvasHelper::isLandscape() { return State().isLandscape; }

void CanvasHelper::OnCreate() {
  Shared& s = State(engine());
  s.Prune();
  // The search keeps a helper from being listed twice if this step runs again. New helpers go to
  // the back, so the oldest live one stays in front as the watcher.
  if (std::find(s.helpers.begin(), s.helpers.end(), Handle<CanvasHelper>(this)) == s.helpers.end())
    s.helpers.emplace_back(this);
  m_canvas = GetComponent<Canvas>();
  m_rectTransform = GetComponent<RectTransform>();
  m_safeAreaTransform = nullptr;
  for (Transform* child : transform().children())
    if (child->sceneObject().Name() == kSafeAreaName) {
      m_safeAreaTransform = child->sceneObject().GetComponent<RectTransform>();
      break;
    }
  // Only the first helper of an engine fills these in. Later ones leave them alone, so a change
  // that happened while no helper was watching is still noticed.
  if (!s.screenChangeVarsInitialized) {
    const Screen& screen = engine().screen();
    s.lastOrientation = screen.orientation;
    s.lastResolution = {float(screen.width), float(screen.height)};
    s.lastSafeArea = SafeAreaSize(screen);
    s.screenChangeVarsInitialized = true;
  }
}

void CanvasHelper::OnDestroy() {
  Shared& s = State(engine());
  // When the front entry goes, the next oldest helper takes over the watch at its next OnFrame.
  std::erase(s.helpers, Handle<CanvasHelper>(this));
}

void CanvasHelper::ApplySafeArea() {
  RectTransform* safe = m_safeAreaTransform.Get();
  if (!safe) return;
  Canvas* c = m_canvas.Get();
  if (c && c->keepToSafeArea) {  // the canvas itself is the safe area already
    safe->anchorMin = {0, 0};
    safe->anchorMax = {1, 1};
    return;
  }
  const Rect area = engine().screen().SafeArea();
  const Vector2 pixels = c ? c->pixelSize() : Vector2{float(engine().screen().width), float(engine().screen().height)};
  // An empty canvas would divide by zero; the anchors stay as they are.
  if (pixels.x <= 0 || pixels.y <= 0) return;
  // Anchors are fractions of the canvas: a 1000 x 2000 canvas with a safe area at (0, 100) sized
  // 1000 x 1800 gives (0, 0.05) to (1, 0.95).
  safe->anchorMin = {area.x / pixels.x, area.y / pixels.y};
  safe->anchorMax = {(area.x + area.width) / pixels.x, (area.y + area.height) / pixels.y};
}

void CanvasHelper::OnFrame() {
  Shared& s = State(engine());
  // Pruning must come before the front test: a dead entry in front equals no helper, so nobody
  // would watch the screen.
  s.Prune();
  if (s.helpers.empty() || s.helpers.front().Get() != this) return;
  const Screen& screen = engine().screen();
  if (screen.isMobile) {
    if (screen.orientation != s.lastOrientation) OrientationChanged();
    if (Differs(SafeAreaSize(screen), s.lastSafeArea)) SafeAreaChanged();
  } else if (float(screen.width) != s.lastResolution.x || float(screen.height) != s.lastResolution.y) {
    ResolutionChanged();
  }
}

void CanvasHelper::OrientationChanged() {
  Shared& s = State();
  const Screen& screen = Engine::Current().screen();
  s.lastOrientation = screen.orientation;
  s.lastResolution = {float(screen.width), float(screen.height)};
  s.isLandscape =
      screen.orientation == ScreenOrientation::LandscapeLeft || screen.orientation == ScreenOrientation::LandscapeRight;
  // Raised last, so listeners already read the new isLandscape.
  s.onOrientationChange.Raise();
}

void CanvasHelper::SafeAreaChanged() {
  Shared& s = State();
  const Vector2 size = SafeAreaSize(Engine::Current().screen());
  if (!Differs(size, s.lastSafeArea)) return;
  s.lastSafeArea = size;
  // A copy: a helper's step must not see the list change under it.
  const std::vector<Handle<CanvasHelper>> helpers = s.helpers;
  for (const auto& h : helpers)
    if (CanvasHelper* helper = h.Get()) helper->ApplySafeArea();
}

void CanvasHelper::ResolutionChanged() {
  Shared& s = State();
  const Screen& screen = Engine::Current().screen();
  const Vector2 resolution{float(screen.width), float(screen.height)};
  if (resolution.x == s.lastResolution.x && resolution.y == s.lastResolution.y) return;
  s.lastResolution = resolution;
  // A square screen is not landscape: 800 x 600 gives true, 600 x 600 false.
  s.isLandscape = screen.width > screen.height;
  s.onResolutionChange.Raise();
}

Vector2 CanvasHelper::GetCanvasSize() {
  Shared& s = State();
  s.Prune();
  RectTransform* rect = s.helpers.empty() ? nullptr : s.helpers.front()->rectTransform();
  if (!rect) {
    Log::Error("CanvasHelper : aucun canvas actif pour mesurer sa taille");
    return {};
  }
  return rect->sizeDelta;
}

Vector2 CanvasHelper::GetSafeAreaSize() {
  Shared& s = State();
  s.Prune();
  // The handles are used without a null test, which relies on the Prune just above.
  for (const auto& h : s.helpers)
    if (RectTransform* safe = h->safeAreaTransform()) return safe->sizeDelta;
  return GetCanvasSize();
}

}  // namespace OrvaneLibrary::Helpers
