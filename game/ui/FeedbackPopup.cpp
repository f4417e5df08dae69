/*
 * Turns the racer's events into a coloured word over its model and, for an obstacle, a fading
 * flash. The three handlers go through Show, which fills in the word, stamps its start time and
 * places it. OnFrame then works out scale, alpha and position from the age since that stamp and
 * hides the object when its time is up. The word and the flash each have their own stamp, with -1
 * for idle, so one can end or restart without touching the other.
 */
#include "game/ui/FeedbackPopup.h"

#include "game/core/Texts.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/graphics/Rendering.h"
#include "platform/physics/Raycast.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kPopSeconds = 0.15f;
constexpr float kPopScale = 1.5f;
constexpr float kFlashAlpha = 0.45f;
// The interface's reference height and the word's distance from the top edge at that height.
constexpr float kReferenceHeight = 960;
constexpr float kMargin = 120;
}  // namespace

void FeedbackPopup::Reflect(Reflector& r) {
  r.Field("GoodColor", &FeedbackPopup::GoodColor)
      .Field("WrongColor", &FeedbackPopup::WrongColor)
      .Field("ObstacleColor", &FeedbackPopup::ObstacleColor)
      .Field("ShowSeconds", &FeedbackPopup::ShowSeconds)
      .Field("FlashSeconds", &FeedbackPopup::FlashSeconds)
      .Field("RaiseBy", &FeedbackPopup::RaiseBy)
      .Field("m_Word", &FeedbackPopup::m_Word, FieldFlags::Authored)
      .Field("m_Flash", &FeedbackPopup::m_Flash, FieldFlags::Authored);
}

void FeedbackPopup::OnEnable() {
  PlayerBehavior::OnRightMonster.Add(this, &FeedbackPopup::ShowGood);
  PlayerBehavior::OnWrongMonster.Add(this, &FeedbackPopup::ShowWrong);
  PlayerBehavior::OnObstacleHit.Add(this, &FeedbackPopup::ShowObstacle);
}

void FeedbackPopup::OnDisable() {
  // The events belong to the PlayerBehavior class, not to one racer, so each Add in OnEnable needs
  // its Remove here with the same object and method.
  PlayerBehavior::OnRightMonster.Remove(Event::Handler::Bind(this, &FeedbackPopup::ShowGood));
  PlayerBehavior::OnWrongMonster.Remove(Event::Handler::Bind(this, &FeedbackPopup::ShowWrong));
  PlayerBehavior::OnObstacleHit.Remove(Event::Handler::Bind(this, &FeedbackPopup::ShowObstacle));
  // A word left over from the race would greet the next one.
  if (Text* word = m_Word.Get()) word->sceneObject().SetActive(false);
  if (Image* flash = m_Flash.Get()) flash->sceneObject().SetActive(false);
  // Back to idle, or OnFrame would go on with the old animation at the next activation.
  m_WordSince = m_FlashSince = -1;
}

void FeedbackPopup::ShowGood() { Show(Texts::Get("Good"), GoodColor); }
void FeedbackPopup::ShowWrong() { Show(Texts::Get("WrongMonster"), WrongColor); }

void FeedbackPopup::ShowObstacle() {
  Show(Texts::Get("Blocked"), ObstacleColor);
  if (Image* flash = m_Flash.Get()) {
    flash->sceneObject().SetActive(true);
    // A second hit during the fade restarts the flash from its full alpha.
    m_FlashSince = Time::unscaledTime();
  }
}

void FeedbackPopup::Show(const std::string& i_Word, Color i_Color) {
  Text* word = m_Word.Get();
  if (!word) return;
  word->text = i_Word;
  // Sets the alpha too, which undoes the fade the previous word left behind.
  word->color = i_Color;
  word->sceneObject().SetActive(true);
  m_WordSince = Time::unscaledTime();
  m_Camera = Camera::main();
  // Placed at once rather than at the next OnFrame, so the word does not first appear where the
  // last one ended.
  Place();
}

std::string FeedbackPopup::Shown() const {
  const Text* word = m_Word.Get();
  return word && word->sceneObject().activeSelf() ? word->text : std::string();
}

void FeedbackPopup::Place() {
  Text* word = m_Word.Get();
  GameFlow* flow = GameFlow::Instance();
  Level* level = flow ? flow->PlayedLevel() : nullptr;
  PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  const Camera* camera = m_Camera.Get();
  // The kept camera is looked up again only when it is gone, disabled or on an inactive object.
  if (!camera || !camera->enabled() || !camera->sceneObject().activeInHierarchy()) m_Camera = camera = Camera::main();
  RectTransform* rect = word ? word->rectTransform() : nullptr;
  if (!player || !camera || !rect) return;
  const SceneObject* model = player->ActivatedMonster.Get();
  const Vector3 at = model ? model->transform().position() : player->transform().position();
  const Vector3 screen = CameraProjection::WorldToScreenPoint(*camera, at);
  // A point behind the camera has no meaningful screen position; the word stays where it was.
  if (screen.z <= 0) return;
  // A screen distance over the racer, whatever the camera's zoom, and never off the screen.
  const float height = float(Component::screen().height);
  const float scale = height / kReferenceHeight;
  const float top = height - kMargin * scale;
  // On a 1920-high screen the scale is 2: with RaiseBy 190 the word sits 380 pixels above the
  // racer, but no higher than 1920 - 240 = 1680.
  rect->PlacePivotAt({screen.x, std::min(screen.y + RaiseBy * scale, top)});
}

void FeedbackPopup::OnFrame() {
  const double now = Time::unscaledTime();
  if (Text* word = m_Word.Get(); word && m_WordSince >= 0) {
    const float age = float(now - m_WordSince);
    // Tested before the divisions below, so a ShowSeconds of 0 ends the word here instead of
    // dividing by zero.
    if (age >= ShowSeconds) {
      word->sceneObject().SetActive(false);
      m_WordSince = -1;
    } else {
      // Shrinks from 1.5 at age 0 through 1.25 at 0.075 s to 1 at 0.15 s, where the min holds it.
      const float pop = kPopScale - (kPopScale - 1) * std::min(1.0f, age / kPopSeconds);
      word->transform().SetLocalScale({pop, pop, 1});
      // The last third fades out.
      word->color.a = std::min(1.0f, 3 * (1 - age / ShowSeconds));
      Place();
    }
  }
  if (Image* flash = m_Flash.Get(); flash && m_FlashSince >= 0) {
    const float age = float(now - m_FlashSince);
    if (age >= FlashSeconds) {
      flash->sceneObject().SetActive(false);
      m_FlashSince = -1;
    } else {
      // With FlashSeconds at 0.3, the alpha is 0.45 at the start and 0.225 after 0.15 s.
      flash->color.a = kFlashAlpha * (1 - age / FlashSeconds);
    }
  }
}
