#pragma once
// A shower of interface pieces that plays each time its element becomes active: confetti that
// falls, sways and tumbles from above the top edge, or a burst of stars that flies out from
// the element's centre, slows down and fades. The pieces are made once, as children of the
// element, and only moved afterwards; they never take pointer hits. Looks only: the pieces'
// randomness is the looks' own stream (Juice), and their clock is unscaled time.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

enum class CelebrationStyle : int32_t { Confetti = 0, StarBurst = 1 };
MR_ENUM_NAMES(CelebrationStyle, {"Confetti", 0}, {"StarBurst", 1})

class Celebration : public Behaviour {
  MR_OBJECT(Celebration, Behaviour)
 public:
  CelebrationStyle Style = CelebrationStyle::Confetti;
  int32_t Pieces = 40;
  /// The pieces' colours, taken in turn; white when empty.
  std::vector<Color> Colors;
  /// Drawn on every piece; none for plain rectangles.
  Handle<Sprite> PieceSprite;
  Vector2 PieceSize{14, 22};
  /// Seconds a piece lives.
  float Lifetime = 2.5f;
  /// Canvas units per second: the confetti's fall, the stars' start speed.
  float Speed = 260;
  /// Seconds before the pieces set off.
  float Delay = 0;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnFrame() override;

  /// Seconds since the shower started (its delay included).
  float Elapsed() const { return m_Elapsed; }
  /// Whether any piece is still on its way.
  bool IsPlaying() const;
  /// The piece images, made on the first frame.
  const std::vector<Handle<Image>>& PieceImages() const { return m_Images; }

 private:
  struct Piece {
    Vector2 start, velocity;
    float sway, spin, phase, life;
  };
  void MakePieces();
  void Restart();
  void Place(size_t i_Index, float i_Age);

  std::vector<Handle<Image>> m_Images;
  std::vector<Piece> m_Pieces;
  float m_Elapsed = 0;
  bool m_Restart = true;
};
