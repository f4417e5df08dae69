#pragma once
// A row of dots that fill one step at a time. At start the direct child "DotInstanciate" is
// copied once per dot (named "dot_0", "dot_1", ...) and then destroyed. The completion
// callback runs once when the last dot fills; stepping back does not undo it, Reset does.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Multicast.h"

class ProgressDots : public Behaviour {
  MR_OBJECT(ProgressDots, Behaviour)
 public:
  /// One dot: its fill is the image of its first child.
  class Dot : public Behaviour {
    MR_OBJECT_NAMED(Dot, Behaviour, "ProgressDots.Dot")
   public:
    bool isEnable = false;

    static void Reflect(Reflector& r);
    /// Activates the dot, takes its fill image and hides the fill.
    void Init();
    void SetColor(Color color);
    void EnableFillDot();
    void DisableFillDot();
    Image* fillImage() const { return m_fillImage.Get(); }

   private:
    void ShowFill(bool shown);
    Handle<Image> m_fillImage;
  };

  Multicast<> OnUpdate;
  Multicast<> OnComplete;
  int32_t numberDot = 0;
  Color dotColor;

  static void Reflect(Reflector& r);
  void OnStart() override;

  /// Fills one more dot (if any is left), then refreshes the dots.
  void NextStep();
  /// Empties the last filled dot (if any), then refreshes the dots.
  void PreviousStep();
  /// Empties every dot and allows completion again; no update callback.
  void Reset();

  int32_t CurrentDot() const { return m_iCurrentDot; }
  int32_t DotCount() const { return int32_t(m_listDots.size()); }
  /// The dot at a position of creation order, or null.
  Dot* GetDot(int32_t index) const;

 private:
  void CreateDots();
  void UpdateDots();

  Handle<SceneObject> m_goDotInstanciate;
  std::vector<Handle<Dot>> m_listDots;
  int32_t m_iCurrentDot = 0;
  bool m_bIsCompleted = false;
};
