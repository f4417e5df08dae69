// Facade entries for interface elements, colours, fills and gradients. Each looks for the
// component it needs before building anything.
#include "library/core/OrvaneTools.h"
#include "library/core/OrvaneToolsStart.h"
#include "library/core/actions/ColorImageUI.h"
#include "library/core/actions/ColorMaterial.h"
#include "library/core/actions/FillImageUI.h"
#include "library/core/actions/PositionUI.h"
#include "library/core/actions/RotationUI.h"
#include "platform/core/Log.h"
#include "platform/graphics/Rendering.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

namespace OrvaneLibrary::Core {

using namespace FacadeSteps;

namespace {

// Logged when the target's scene object has no RectTransform; the entry then returns an empty
// handle.
constexpr const char* kNotUiElement = "Le composant n'est pas un élément d'UI";
// Shared by the colour, fill and gradient entries. For colours it means that neither an Image, a
// SpriteRenderer nor a Text was found.
constexpr const char* kNotImage = "Le composant n'est pas une image";

/// The target's rect transform, or null after the error line.
RectTransform* RectOf(Transform* target) {
  // Dereferences `target` unchecked, so callers must run Accept first.
  auto* rect = target->sceneObject().GetComponent<RectTransform>();
  if (!rect) Log::Error(kNotUiElement);
  return rect;
}

RoutineHandle StartPosition(Transform* target, const Vector2* startValue, Vector2 endValue, bool isAdd, float duration,
                            float delay, OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete) {
  if (!Accept(target, {duration})) return {};
  RectTransform* rect = RectOf(target);
  if (!rect) return {};
  auto op = std::make_shared<Actions::PositionUI>(rect, endValue, duration, delay, std::move(ease),
                                                  std::move(onComplete), isAdd);
  return StartFrom(op, startValue);
}

// Common path of the interface rotation entries, which turn by a single angle. The end angle goes
// to the operation as a plain float, while an explicit start has to be made into a quaternion
// first.
RoutineHandle StartEuler(Transform* target, const float* startValue, float endValue, bool isAdd, float duration,
                         float delay, OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete) {
  if (!Accept(target, {duration})) return {};
  // Checked for, but the plain local rotation is what turns.
  if (!RectOf(target)) return {};
  auto op = std::make_shared<Actions::RotationUI>(target, endValue, duration, delay, std::move(ease),
                                                  std::move(onComplete), isAdd);
  // The angle is placed on z with x and y at zero, so a start of 30 becomes Euler(0, 0, 30). This
  // replaces the operation's whole start rotation, including any tilt about x or y.
  if (startValue) op->SetStartValue(Quaternion::Euler(0.0f, 0.0f, *startValue));
  return Start(op);
}

/// `endOf` maps the element's current colour to the end colour.
template <class EndOf>
RoutineHandle StartColor(Transform* target, const Color* startValue, EndOf endOf, float duration, float delay,
                         OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete) {
  if (!Accept(target, {duration})) return {};
  // Called once, for the first element found.
  auto fade = [&](auto* element) {
    // The end colour is worked out now, from the colour the element has at the time of the call.
    // An explicit start value is set only afterwards and does not affect it, and neither do colour
    // changes made during the delay.
    return StartFrom(std::make_shared<Actions::ColorImageUI>(element, endOf(element->color), duration, delay,
                                                             std::move(ease), std::move(onComplete)),
                     startValue);
  };
  SceneObject& object = target->sceneObject();
  // The order decides when an object carries several of these: an Image wins over a
  // SpriteRenderer, and a Text is used only when both are absent. Only the first match is faded.
  if (auto* image = object.GetComponent<Image>()) return fade(image);
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) return fade(sprite);
  if (auto* text = object.GetComponent<Text>()) return fade(text);
  Log::Error(kNotImage);
  return {};
}

// Like StartColor, but for the material of a MeshRenderer. `endOf` again maps the current colour
// to the end colour, and the operation is given the target instead of the renderer.
template <class EndOf>
RoutineHandle StartMaterialColor(Transform* target, const Color* startValue, EndOf endOf, float duration, float delay,
                                 OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete) {
  if (!Accept(target, {duration})) return {};
  auto* renderer = target->sceneObject().GetComponent<MeshRenderer>();
  if (!renderer) {
    // Adds the object's name to the message, which the fixed texts above do not carry.
    Log::Error("Aucun MeshRenderer sur l'objet " + target->sceneObject().Name());
    return {};
  }
  // Read before the operation is built, because an opacity fade takes its red, green and blue from
  // here.
  const Color current = renderer->material()->color();
  auto op = std::make_shared<Actions::ColorMaterial>(target, endOf(current), duration, delay, std::move(ease),
                                                     std::move(onComplete));
  return StartFrom(op, startValue);
}

// Both ends are required here: they go straight into the constructor, so there is no optional
// start and the image's present fill is not consulted.
RoutineHandle StartFill(Transform* target, float startValue, float endValue, float duration, float delay,
                        OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete) {
  if (!Accept(target, {duration})) return {};
  auto* image = target->sceneObject().GetComponent<Image>();
  if (!image) {
    Log::Error(kNotImage);
    return {};
  }
  return Start(std::make_shared<Actions::FillImageUI>(image, startValue, endValue, duration, delay, std::move(ease),
                                                      std::move(onComplete)));
}

// End colour rule that ignores the current colour. The colour is captured by value because the
// returned lambda outlives this function's parameter.
auto Fixed(Color c) {
  return [c](Color) { return c; };
}
// End colour rule that replaces only the alpha: with opacity 0.2 a current (1, 0.5, 0, 1) gives
// (1, 0.5, 0, 0.2).
auto WithAlpha(float opacity) {
  return [opacity](Color c) { return Color{c.r, c.g, c.b, opacity}; };
}

}  // namespace

RoutineHandle OrvaneTools::PositionUI(Transform* target, Vector2 endValue, float duration, float delay,
                                      EaseMethod _easeMethod, Callback onComplete) {
  return StartPosition(target, nullptr, endValue, false, duration, delay, std::move(_easeMethod),
                       std::move(onComplete));
}

RoutineHandle OrvaneTools::PositionUI(Transform* target, Vector2 startValue, Vector2 endValue, float duration,
                                      float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartPosition(target, &startValue, endValue, false, duration, delay, std::move(_easeMethod),
                       std::move(onComplete));
}

RoutineHandle OrvaneTools::PositionAddUI(Transform* target, Vector3 endValue, float duration, float delay,
                                         EaseMethod _easeMethod, Callback onComplete) {
  return StartPosition(target, nullptr, Vector2{endValue.x, endValue.y}, true, duration, delay, std::move(_easeMethod),
                       std::move(onComplete));
}

RoutineHandle OrvaneTools::EulerUI(Transform* target, float endValue, float duration, float delay,
                                   EaseMethod _easeMethod, Callback onComplete) {
  return StartEuler(target, nullptr, endValue, false, duration, delay, std::move(_easeMethod), std::move(onComplete));
}

RoutineHandle OrvaneTools::EulerUI(Transform* target, float startValue, float endValue, float duration, float delay,
                                   EaseMethod _easeMethod, Callback onComplete) {
  return StartEuler(target, &startValue, endValue, false, duration, delay, std::move(_easeMethod),
                    std::move(onComplete));
}

// The angle is an offset here, marked by `isAdd`, and no start can be given.
RoutineHandle OrvaneTools::EulerAddUI(Transform* target, float endValue, float duration, float delay,
                                      EaseMethod _easeMethod, Callback onComplete) {
  return StartEuler(target, nullptr, endValue, true, duration, delay, std::move(_easeMethod), std::move(onComplete));
}

RoutineHandle OrvaneTools::ColorImageUI(Transform* target, Color endValue, float duration, float delay,
                                        EaseMethod _easeMethod, Callback onComplete) {
  return StartColor(target, nullptr, Fixed(endValue), duration, delay, std::move(_easeMethod), std::move(onComplete));
}

// The element's current colour plays no part: the start is overwritten and Fixed ignores its
// argument.
RoutineHandle OrvaneTools::ColorImageUI(Transform* target, Color startValue, Color endValue, float duration,
                                        float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartColor(target, &startValue, Fixed(endValue), duration, delay, std::move(_easeMethod),
                    std::move(onComplete));
}

// Fades alpha only, since start and end share the element's present red, green and blue.
RoutineHandle OrvaneTools::OpacityImageUI(Transform* target, float opacity, float duration, float delay,
                                          EaseMethod _easeMethod, Callback onComplete) {
  return StartColor(target, nullptr, WithAlpha(opacity), duration, delay, std::move(_easeMethod),
                    std::move(onComplete));
}

RoutineHandle OrvaneTools::ColorMaterial(Transform* target, Color endValue, float duration, float delay,
                                         EaseMethod _easeMethod, Callback onComplete) {
  return StartMaterialColor(target, nullptr, Fixed(endValue), duration, delay, std::move(_easeMethod),
                            std::move(onComplete));
}

RoutineHandle OrvaneTools::ColorMaterial(Transform* target, Color startValue, Color endValue, float totalDuration,
                                         float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartMaterialColor(target, &startValue, Fixed(endValue), totalDuration, delay, std::move(_easeMethod),
                            std::move(onComplete));
}

// Works like OpacityImageUI, with the colour taken from the renderer's material.
RoutineHandle OrvaneTools::OpacityMaterial(Transform* target, float opacity, float duration, float delay,
                                           EaseMethod _easeMethod, Callback onComplete) {
  return StartMaterialColor(target, nullptr, WithAlpha(opacity), duration, delay, std::move(_easeMethod),
                            std::move(onComplete));
}

// Fills from empty to full, 0 to 1, whatever the image shows at the time of the call.
RoutineHandle OrvaneTools::FillImageUI(Transform* target, float duration, float delay, EaseMethod _easeMethod,
                                       Callback onComplete) {
  return StartFill(target, 0.0f, 1.0f, duration, delay, std::move(_easeMethod), std::move(onComplete));
}

RoutineHandle OrvaneTools::FillImageUI(Transform* target, float startValue, float endValue, float duration, float delay,
                                       EaseMethod _easeMethod, Callback onComplete) {
  return StartFill(target, startValue, endValue, duration, delay, std::move(_easeMethod), std::move(onComplete));
}

RoutineHandle OrvaneTools::GradientImageUI(Transform* target, Gradient gradient, float delay, Callback onComplete,
                                           Actions::GradientUI::GradientType gradientType) {
  // There is no duration to check, so the list is empty and only a null target is refused.
  if (!Accept(target, {})) return {};
  // Called once, for the first element found.
  auto paint = [&](auto* element) {
    return Start(std::make_shared<Actions::GradientUI>(element, std::move(gradient), gradientType, delay,
                                                       std::move(onComplete)));
  };
  SceneObject& object = target->sceneObject();
  // Image comes before SpriteRenderer as in StartColor, but a Text is not accepted: an object with
  // only a Text ends in the error line.
  if (auto* image = object.GetComponent<Image>()) return paint(image);
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) return paint(sprite);
  Log::Error(kNotImage);
  return {};
}

// Builds the material directly, without target, host or routine, and hands its ownership to the
// caller.
std::unique_ptr<Material> OrvaneTools::GradientMaterialCreator(Gradient gradient,
                                                               Actions::GradientCreator::GradientType gradientType) {
  return Actions::GradientCreator(std::move(gradient), gradientType).ExecuteReturn();
}

}  // namespace OrvaneLibrary::Core
