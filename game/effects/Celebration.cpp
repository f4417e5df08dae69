/*
 * Animates a set of child images as falling confetti or a star burst. OnEnable only raises a flag;
 * the next OnFrame makes the images if there are none, draws new random values in Restart and then
 * has Place compute each piece from its age. Positions come from closed formulas of the age, not
 * from step-by-step integration, so the frame rate does not change the paths.
 */
#include "game/effects/Celebration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/effects/Juice.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {
// The stars' speed left after one second of flight.
constexpr float kStarDrag = 0.02f;
constexpr float kConfettiGravity = 120.0f;  // canvas units per second squared, on top of the fall
constexpr int32_t kMostPieces = 200;
}  // namespace

void Celebration::Reflect(Reflector& r) {
  r.Field("Style", &Celebration::Style)
      .Field("Pieces", &Celebration::Pieces)
      .Field("Colors", &Celebration::Colors)
      .Field("PieceSprite", &Celebration::PieceSprite)
      .Field("PieceSize", &Celebration::PieceSize)
      .Field("Lifetime", &Celebration::Lifetime)
      .Field("Speed", &Celebration::Speed)
      .Field("Delay", &Celebration::Delay);
}

void Celebration::OnEnable() { m_Restart = true; }

void Celebration::MakePieces() {
  const int32_t count = std::clamp(Pieces, 0, kMostPieces);
  for (int32_t i = 0; i < count; ++i) {
    SceneObject* piece = SceneLookup::CreateObject(engine(), "Piece" + std::to_string(i), &transform());
    RectTransform* rect = piece->AddComponent<RectTransform>();
    rect->sizeDelta = PieceSize;
    Image* image = piece->AddComponent<Image>();
    image->raycastTarget = false;
    image->sprite = PieceSprite;
    // Colours repeat by index: with three colours, piece 4 takes Colors[1].
    image->color = Colors.empty() ? Color::White() : Colors[size_t(i) % Colors.size()];
    m_Images.push_back(image);
  }
  // Keeps one Piece for each image at the same index, which Place relies on.
  m_Pieces.resize(m_Images.size());
}

void Celebration::Restart() {
  m_Elapsed = 0;
  const RectTransform* area = GetComponent<RectTransform>();
  // Without a RectTransform the shower assumes an area of 540 by 960 canvas units.
  const Vector2 size = area ? area->rect().Size() : Vector2{540, 960};
  for (Piece& p : m_Pieces) {
    p.phase = Juice::Range(0, 2 * Mathf::PI);
    // Lives differ so that the pieces do not vanish together: a Lifetime of 2.5 gives 1.875 to 2.5
    // seconds.
    p.life = Lifetime * Juice::Range(0.75f, 1.0f);
    if (Style == CelebrationStyle::Confetti) {
      // Spread over the width, staggered above the top edge so they do not arrive as one line.
      p.start = {Juice::Range(-0.5f, 0.5f) * size.x, size.y * 0.5f + Juice::Range(10, 0.6f * size.y)};
      p.velocity = {Juice::Range(-40, 40), -Speed * Juice::Range(0.7f, 1.3f)};
      p.sway = Juice::Range(20, 60);
      p.spin = Juice::Range(-540, 540);
    } else {
      const float angle = Juice::Range(0, 2 * Mathf::PI);
      p.start = {};
      p.velocity = Vector2{std::cos(angle), std::sin(angle)} * (Speed * Juice::Range(0.6f, 1.2f));
      p.sway = 0;
      p.spin = Juice::Range(-180, 180);
    }
  }
}

bool Celebration::IsPlaying() const {
  // The age is negative during the delay, so a waiting shower counts as playing; one without
  // pieces does not.
  const float age = m_Elapsed - Delay;
  for (const Piece& p : m_Pieces)
    if (age < p.life) return true;
  return false;
}

void Celebration::Place(size_t i_Index, float i_Age) {
  Image* image = m_Images[i_Index].Get();
  if (!image) return;
  const Piece& p = m_Pieces[i_Index];
  const bool shown = i_Age >= 0 && i_Age < p.life;
  // The object is switched only when its state differs, not on every frame.
  if (image->sceneObject().activeSelf() != shown) image->sceneObject().SetActive(shown);
  if (!shown) return;
  RectTransform* rect = image->rectTransform();
  const float t = i_Age;
  Vector2 at;
  float scale = 1, alpha = 1;
  if (Style == CelebrationStyle::Confetti) {
    at = p.start + p.velocity * t + Vector2{p.sway * std::sin(p.phase + 3 * t), -0.5f * kConfettiGravity * t * t};
    alpha = std::min(1.0f, (p.life - t) / 0.4f);  // the last moments fade
  } else {
    // v(t) = v0 * drag^t, so the way flown is v0 * (drag^t - 1) / ln(drag).
    const float k = std::log(kStarDrag);
    // With a start speed of 260 a star is about 65 units out after one second, and it can never
    // pass about 66.
    at = p.velocity * ((std::pow(kStarDrag, t) - 1) / k);
    const float f = t / p.life;
    // The star grows from 0.6 to 1.4 at a third of its life, is back at 0.6 by two thirds and
    // stays there.
    scale = 0.6f + 0.8f * std::sin(Mathf::PI * std::min(1.0f, f * 1.5f));
    alpha = 1 - f * f;
  }
  if (rect) rect->anchoredPosition = at;
  Transform& tr = image->transform();
  // Confetti tumbles: the piece turns and, seen edge on, thins.
  const float tumble = Style == CelebrationStyle::Confetti ? std::abs(std::cos(p.phase + 5 * t)) * 0.8f + 0.2f : 1.0f;
  // Tumbling narrows only the width, to between 0.2 and 1 of the scale, so a piece never
  // disappears edge on.
  tr.SetLocalScale({scale * tumble, scale, 1});
  tr.SetLocalEulerAngles({0, 0, p.spin * t});
  Color c = image->color;
  c.a = std::clamp(alpha, 0.0f, 1.0f);
  image->color = c;
}

void Celebration::OnFrame() {
  if (m_Images.empty() && Pieces > 0) MakePieces();
  if (m_Restart) {
    Restart();
    // The restart frame adds no time, so the shower begins at exactly 0 however long that frame
    // took.
    m_Restart = false;
  } else {
    m_Elapsed += Time::unscaledDeltaTime();
  }
  const float age = m_Elapsed - Delay;
  for (size_t i = 0; i < m_Pieces.size(); ++i) Place(i, age);
}
