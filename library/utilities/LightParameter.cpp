/*
 * Runs up to three independent looping fades on one light, for colour, intensity and range. At
 * start each enabled property has its list checked and its first pair of ends loaded; one that
 * fails the check has its flag cleared, so the frame step skips it. Each frame then blends between
 * the two ends by the time left and, once the countdown has run out, loads the next pair.
 */
#include "library/utilities/LightParameter.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace OrvaneLibrary::Tools::Lights {

void LightParameter::Reflect(Reflector& r) {
  r.Field("selectedIsFirst", &LightParameter::selectedIsFirst);
  r.Field("modifyColor", &LightParameter::modifyColor).Field("colors", &LightParameter::colors);
  r.Field("timeColor", &LightParameter::timeColor);
  r.Field("modifyIntensity", &LightParameter::modifyIntensity).Field("intensities", &LightParameter::intensities);
  r.Field("timeIntensity", &LightParameter::timeIntensity);
  r.Field("modifyRange", &LightParameter::modifyRange).Field("ranges", &LightParameter::ranges);
  r.Field("timeRange", &LightParameter::timeRange);
}

namespace {

/// Moves A and B one entry on, wrapping at the end of the list.
template <class T>
void Advance(const std::vector<T>& list, int32_t& index, T& a, T& b) {
  // The index names the entry that becomes A and is left on B, so each fade starts where the last
  // one ended. With three entries the pairs run 0-1, 1-2, 2-0. The list must not be empty.
  a = list[size_t(index)];
  if (index == int32_t(list.size()) - 1) {
    b = list[0];
    index = 0;
  } else {
    b = list[size_t(index) + 1];
    ++index;
  }
}

/// The start of one property. `one` and `none` complete "Lampe (name) : ..."; false means the
/// property stops animating.
template <class T, class Current, class Write>
bool StartProperty(bool selectedIsFirst, std::vector<T>& list, const std::string& name, const char* one,
                   const char* none, Current current, Write write) {
  if (selectedIsFirst) {
    // An empty list would hold only the light's own value after the insertion, leaving nothing to
    // fade to; hence the message for a single entry.
    if (list.empty()) {
      Log::Error("Lampe (" + name + ") : " + one);
      return false;
    }
    list.insert(list.begin(), current());
    return true;
  }
  if (list.size() < 2) {
    Log::Error("Lampe (" + name + ") : " + (list.empty() ? none : one));
    return false;
  }
  // Shows the first entry from the start, before any frame has run.
  write(list[0]);
  return true;
}

/// One frame of one property: show B + (A - B) w, then count down or start the next transition.
template <class T, class Write, class Next>
void StepProperty(float& count, float time, const T& a, const T& b, Write write, Next next) {
  // A zero time shows B at once instead of dividing by zero.
  const float w = time > 0 ? Mathf::Clamp01(count / time) : 0.0f;
  // The weight falls from 1 to 0: with time 2, count 0.5, A 4 and B 0, w is 0.25 and the light
  // shows 1.
  write(b + (a - b) * w);
  if (count > 0) {
    count -= Time::deltaTime();
  } else {
    // Reached only after B was written with weight 0, so a fade always ends exactly on B. The
    // overshoot of the countdown is dropped, and with a time of 0 this branch runs every frame,
    // moving one entry on each time.
    next();
    count = time;
  }
}

}  // namespace

void LightParameter::SetColor() { Advance(colors, colorIndex, colorA, colorB); }
void LightParameter::SetIntensity() { Advance(intensities, intensityIndex, intensityA, intensityB); }
void LightParameter::SetRange() { Advance(ranges, rangeIndex, rangeA, rangeB); }

void LightParameter::OnStart() {
  Light* light = GetComponent<Light>();
  lightComponent = light;
  const std::string& name = sceneObject().Name();
  // The lambdas below use the light pointer unchecked; this early return guarantees it is set
  // whenever a property is enabled.
  if (!light && (modifyColor || modifyIntensity || modifyRange)) {
    Log::Error("Lampe (" + name + ") : aucune lumière sur l'objet");
    modifyColor = modifyIntensity = modifyRange = false;
    return;
  }
  if (modifyColor) {
    countTimeColor = timeColor;
    colorIndex = 0;
    modifyColor = StartProperty(
        selectedIsFirst, colors, name, "Une seule couleur est sélectionnée", "Aucune couleur sélectionnée",
        [light] { return light->color; }, [light](Color c) { light->color = c; });
    // Must follow StartProperty, which may insert the light's own colour at the front and so
    // change which entries form the first pair.
    if (modifyColor) SetColor();
  }
  if (modifyIntensity) {
    countTimeIntensity = timeIntensity;
    intensityIndex = 0;
    modifyIntensity = StartProperty(
        selectedIsFirst, intensities, name, "Une seule intensité est sélectionnée", "Aucune intensité sélectionnée",
        [light] { return light->intensity; }, [light](float v) { light->intensity = v; });
    if (modifyIntensity) SetIntensity();
  }
  if (modifyRange) {
    countTimeRange = timeRange;
    rangeIndex = 0;
    modifyRange = StartProperty(
        selectedIsFirst, ranges, name, "Une seule range est sélectionnée", "Aucune range sélectionnée",
        [light] { return light->range; }, [light](float v) { light->range = v; });
    if (modifyRange) SetRange();
  }
}

void LightParameter::OnFrame() {
  Light* light = lightComponent.Get();
  // Without the light the countdowns stand still too.
  if (!light) return;
  if (modifyColor)
    StepProperty(
        countTimeColor, timeColor, colorA, colorB, [light](Color c) { light->color = c; }, [this] { SetColor(); });
  if (modifyIntensity)
    StepProperty(
        countTimeIntensity, timeIntensity, intensityA, intensityB, [light](float v) { light->intensity = v; },
        [this] { SetIntensity(); });
  if (modifyRange)
    StepProperty(
        countTimeRange, timeRange, rangeA, rangeB, [light](float v) { light->range = v; }, [this] { SetRange(); });
}

}  // namespace OrvaneLibrary::Tools::Lights
