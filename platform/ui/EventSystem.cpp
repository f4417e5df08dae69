/*
 * Turns pointer presses and releases into calls on the interface's handlers. Graphics are gathered
 * in draw order and hit-tested, and the topmost hit leads up the parents to the nearest live
 * handler. The press stores its event data and click target, which the release later reads to
 * decide who gets the up call and whether a click follows. The lookups are made anew for each
 * event, so nothing is cached between frames but that press state.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace {
// Parent before children, which is the draw order. An inactive object ends the walk for its whole
// subtree.
void CollectGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.activeInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
  for (Transform* child : object.transform().children()) CollectGraphics(child->sceneObject(), out);
}

// A component that is not a Behaviour has no enabled state, so its object's activity decides.
bool HandlerLive(Component* c) {
  auto* b = TypeCast<Behaviour>(c);
  return b ? b->isActiveAndEnabled() : c->sceneObject().activeInHierarchy();
}

template <class I>
bool Handles(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (dynamic_cast<I*>(c.get()) && HandlerLive(c.get())) return true;
  return false;
}

/// The hit object or its nearest ancestor with a live handler of interface I.
template <class I>
SceneObject* FindHandler(SceneObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (Handles<I>(t->sceneObject())) return &t->sceneObject();
  return nullptr;
}

/// Calls every live handler of interface I on the object, in component order.
template <class I, class F>
void Execute(SceneObject* o, F&& call) {
  if (!o) return;
  // Handles are collected before any call because a handler may destroy components or change the
  // object's list. Each is checked again just before its turn, so one that an earlier handler
  // disabled is passed over.
  std::vector<Handle<Component>> targets;
  for (const auto& c : o->Components())
    if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (const auto& h : targets)
    if (h && HandlerLive(h.Get())) call(*dynamic_cast<I*>(h.Get()));
}
}  // namespace

// Only root canvases are sorted. The graphics of a nested canvas come out at its place in the
// tree, whatever its own sortingOrder.
std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine().FindObjectsOfType<Canvas>())
    if (c->isRootCanvas() && c->isActiveAndEnabled()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : roots) CollectGraphics(c->sceneObject(), out);
  return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<Graphic*> hits;
  for (Graphic* g : GraphicsInDrawOrder())
    if (g->IsHitAt(screen)) hits.push_back(g);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

void EventSystem::OnFrame() {
  const Input& in = engine().input();
  ProcessPointer(in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), in.mousePosition(), in.pressPosition());
}

void EventSystem::ProcessPointer(bool pressed, bool released, Vector2 position, std::optional<Vector2> pressPosition) {
  if (pressed) {
    // The hit test uses the place of the press, since the pointer may have moved on within the
    // same frame.
    Vector2 at = pressPosition.value_or(position);
    const auto hits = RaycastAll(at);
    SceneObject* hit = hits.empty() ? nullptr : &hits.front()->sceneObject();
    // Starting from fresh data keeps the last press's clickTaken from blocking this one's click.
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = at;
    data_.pointerCurrentRaycast = hit;
    SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    SceneObject* click = FindHandler<IPointerClickHandler>(hit);
    data_.pointerPress = down ? down : click;
    clickTarget_ = click;
    // Set even when nothing was hit; the release then finds no press or click target and calls no
    // handler.
    pressed_ = true;
    Execute<IPointerDownHandler>(down, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  }
  // Tests the flag the block above may just have set, so a press and release in one frame both
  // run.
  if (released && pressed_) {
    pressed_ = false;
    const auto hits = RaycastAll(position);
    SceneObject* hit = hits.empty() ? nullptr : &hits.front()->sceneObject();
    data_.position = position;
    data_.pointerCurrentRaycast = hit;
    Execute<IPointerUpHandler>(data_.pointerPress.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    SceneObject* click = FindHandler<IPointerClickHandler>(hit);
    // Sliding off the pressed element cancels the click, and so does a down handler that set
    // clickTaken.
    if (click && clickTarget_ == click && !data_.clickTaken)
      Execute<IPointerClickHandler>(click, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    clickTarget_ = nullptr;
    data_.pointerPress = nullptr;
  }
}
