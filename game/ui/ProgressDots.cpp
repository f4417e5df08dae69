/*
 * Shows progress as a row of dots copied from a template child at start. NextStep and PreviousStep
 * move one counter, and UpdateDots then derives the fill of every dot from it, so the counter is
 * the state and the dots only mirror it. OnStart must have run before steps count, because until
 * then the dot list is empty.
 */
#include "game/ui/ProgressDots.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/SceneObject.h"

void ProgressDots::Dot::Reflect(Reflector& r) { r.Field("isEnable", &Dot::isEnable); }

void ProgressDots::Dot::Init() {
  sceneObject().SetActive(true);
  Transform* fill = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  m_fillImage = fill ? fill->GetComponent<Image>() : nullptr;
  // A dot without a fill image stays usable: SetColor and ShowFill skip the image, though isEnable
  // still changes.
  if (!m_fillImage)
    Log::Error("ProgressDots: dot " + sceneObject().Name() + " has no fill image on its first child", this);
  DisableFillDot();
}

void ProgressDots::Dot::SetColor(Color color) {
  if (Image* image = m_fillImage.Get()) image->color = color;
}

void ProgressDots::Dot::EnableFillDot() { ShowFill(true); }
void ProgressDots::Dot::DisableFillDot() { ShowFill(false); }

void ProgressDots::Dot::ShowFill(bool shown) {
  isEnable = shown;
  if (Image* image = m_fillImage.Get()) image->sceneObject().SetActive(shown);
}

void ProgressDots::Reflect(Reflector& r) {
  r.Field("numberDot", &ProgressDots::numberDot).Field("dotColor", &ProgressDots::dotColor);
}

void ProgressDots::OnStart() {
  Transform* dotTemplate = transform().Find("DotInstanciate");
  m_goDotInstanciate = dotTemplate ? &dotTemplate->sceneObject() : nullptr;
  // List, counter and completion flag are cleared before CreateDots appends, so dot indexes start
  // at 0.
  m_listDots.clear();
  m_iCurrentDot = 0;
  m_bIsCompleted = false;
  CreateDots();
}

void ProgressDots::CreateDots() {
  SceneObject* dotTemplate = m_goDotInstanciate.Get();
  if (!dotTemplate) {
    Log::Error("ProgressDots: " + sceneObject().Name() + " has no child named \"DotInstanciate\"", this);
    return;
  }
  // A numberDot of zero or less makes no dots, and NextStep then never completes.
  for (int32_t i = 0; i < numberDot; ++i) {
    SceneObject* copy = SceneLookup::Instantiate(engine(), *dotTemplate, &transform());
    copy->SetName("dot_" + std::to_string(i));
    Dot* dot = copy->AddComponent<Dot>();
    // Init has to precede SetColor, which needs the fill image that Init looks up.
    dot->Init();
    dot->SetColor(dotColor);
    m_listDots.push_back(dot);
  }
  // Destroyed only after the loop, since each copy is made from it.
  SceneLookup::Destroy(engine(), dotTemplate);
}

void ProgressDots::NextStep() {
  if (m_iCurrentDot < DotCount()) {
    ++m_iCurrentDot;
    // With three dots, the step from 2 to 3 completes. OnComplete runs before UpdateDots, so its
    // listeners see CurrentDot at 3 while the third fill is not yet shown. The flag keeps a step
    // back and forward again from completing twice.
    if (m_iCurrentDot == DotCount() && !m_bIsCompleted) {
      OnComplete.Invoke();
      m_bIsCompleted = true;
    }
  }
  // Runs even when the row was already full, so OnUpdate is called on every NextStep.
  UpdateDots();
}

void ProgressDots::PreviousStep() {
  if (m_iCurrentDot > 0) --m_iCurrentDot;
  UpdateDots();
}

void ProgressDots::UpdateDots() {
  // k counts dots from 1 to compare directly with the counter: at 2 of 4, k = 1 and 2 are filled,
  // which are list indexes 0 and 1.
  for (int32_t k = 1; k <= DotCount(); ++k) {
    Dot* dot = m_listDots[size_t(k - 1)].Get();
    if (!dot) continue;
    if (k <= m_iCurrentDot) dot->EnableFillDot();
    else dot->DisableFillDot();
  }
  OnUpdate.Invoke();
}

void ProgressDots::Reset() {
  m_iCurrentDot = 0;
  m_bIsCompleted = false;
  for (const Handle<Dot>& handle : m_listDots)
    if (Dot* dot = handle.Get()) dot->DisableFillDot();
}

ProgressDots::Dot* ProgressDots::GetDot(int32_t index) const {
  if (index < 0 || index >= DotCount()) return nullptr;
  return m_listDots[size_t(index)].Get();
}
