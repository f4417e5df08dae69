/*
 * Checks the small components on terrain decorations: the pop-in of the scale, the switching of
 * colliders, and markers that hold data and do nothing. The pop-in tests share PopIn, which
 * prepares an inactive object; activating it starts the tween, and Run steps the engine while
 * watching whether the scale leaves its rest. The other tests build their own engine, one from
 * objects and one from scene text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/race/MonsterModelObject.h"
#include "game/race/MonsterSpecificTerrainVFX.h"
#include "game/race/RemoveAllColliders.h"
#include "game/race/ScaleOnEnable.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kFrame = 1.0f / 60;
// A different value on each axis, so that mixed-up axes would show.
constexpr Vector3 kRest{2, 3, 4};
constexpr float kDuration = 0.5f;

/// An inactive decoration with its pop-in configured; activating it starts the effect.
struct PopIn {
  Engine engine;
  SceneObject* object = nullptr;
  ScaleOnEnable* pop = nullptr;

  explicit PopIn(float duration = kDuration) {
    object = engine.CreateObject("Decoration");
    object->SetActive(false);
    // Unlike the resting scale, so finding kRest right after activation proves the component has
    // set it.
    object->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    pop = object->AddComponent<ScaleOnEnable>();
    pop->SetMaxScale(kRest);
    pop->SetScaleDuration(duration);
  }
  Vector3 Scale() const { return object->transform().localScale(); }
  /// Runs frames covering `seconds`; true when the scale left its rest on some frame.
  bool Run(float seconds) {
    bool swung = false;
    // Time is rounded up to whole frames: even 0.01 seconds runs one.
    for (float t = 0; t < seconds; t += kFrame) {
      engine.RunFrame(kFrame);
      swung |= !(Scale() == kRest);
    }
    return swung;
  }
};
}  // namespace

TEST(ScaleOnEnableTest, PopsInAroundTheRestingScaleAndEndsExactlyOnIt) {
  PopIn p;
  p.object->SetActive(true);
  EXPECT_EQ(p.Scale(), kRest);
  EXPECT_TRUE(Tweens::IsTweening(&p.object->transform()));
  // The two extra frames give the tween room to finish despite rounding in the summed frame times.
  EXPECT_TRUE(p.Run(kDuration + 2 * kFrame));
  EXPECT_EQ(p.Scale(), kRest);
  EXPECT_FALSE(Tweens::IsTweening(&p.object->transform()));
}

TEST(ScaleOnEnableTest, ReactivationDuringTheEffectRestartsItFromTheRestingScale) {
  PopIn p;
  p.object->SetActive(true);
  p.Run(kDuration * 0.3f);
  // Makes sure the effect is cut off in mid-swing; at rest, the restart would prove nothing.
  ASSERT_FALSE(p.Scale() == kRest);
  p.object->SetActive(false);
  p.object->SetActive(true);
  EXPECT_EQ(p.Scale(), kRest);
  // The restarted effect runs its whole length from the reactivation, not what was left.
  EXPECT_TRUE(p.Run(kDuration * 0.8f));
  // The first run used about 0.15 of the 0.5 seconds. An effect that merely went on would have
  // ended after another 0.35, but at 0.4 this one is still running.
  EXPECT_TRUE(Tweens::IsTweening(&p.object->transform()));
  p.Run(kDuration * 0.2f + 2 * kFrame);
  EXPECT_EQ(p.Scale(), kRest);
  // Counts the tweens of the whole engine, so one left over from the first activation would be
  // found too.
  EXPECT_EQ(Tweens::Current().ActiveCount(), 0);
}

TEST(ScaleOnEnableTest, StopsOtherTweensOfTheTransformWhereTheyAre) {
  PopIn p;
  p.object->SetActive(true);
  p.Run(kDuration + 2 * kFrame);
  Tweens::LocalMove(&p.object->transform(), {10, 0, 0}, 1.0f);
  p.Run(0.25f);
  const Vector3 moved = p.object->transform().localPosition();
  ASSERT_GT(moved.x, 0.0f);
  p.object->SetActive(false);
  p.object->SetActive(true);
  // The move had about 0.75 seconds left, so if it had survived the reactivation it would have
  // reached x 10 by now.
  p.Run(1.0f);
  EXPECT_EQ(p.object->transform().localPosition(), moved);
  EXPECT_EQ(p.Scale(), kRest);
}

TEST(ScaleOnEnableTest, WithoutADurationItJustRestsAtItsScale) {
  static constexpr float kDurations[] = {0.0f, -1.0f};
  for (float duration : kDurations) {
    SCOPED_TRACE(duration);
    PopIn p(duration);
    p.object->SetActive(true);
    EXPECT_EQ(p.Scale(), kRest);
    EXPECT_FALSE(Tweens::IsTweening(&p.object->transform()));
    // False means that no frame saw the scale away from its rest.
    EXPECT_FALSE(p.Run(0.2f));
  }
}

TEST(RemoveAllCollidersTest, SwitchesEveryColliderOfTheHierarchyAndNoOther) {
  static constexpr bool kModes[] = {true, false};
  for (bool setTrigger : kModes) {
    SCOPED_TRACE(setTrigger ? "make triggers" : "disable");
    Engine engine;
    SceneObject* root = engine.CreateObject("Decoration");
    SceneObject* child = engine.CreateObject("Child", &root->transform());
    SceneObject* hidden = engine.CreateObject("Hidden", &child->transform());
    // An inactive object's colliders must be switched as well, or they would come into play once
    // it is shown.
    hidden->SetActive(false);
    SceneObject* other = engine.CreateObject("Other");
    const std::vector<Collider*> mine = {root->AddComponent<BoxCollider>(), child->AddComponent<SphereCollider>(),
                                         child->AddComponent<BoxCollider>(), hidden->AddComponent<BoxCollider>()};
    Collider* untouched = other->AddComponent<BoxCollider>();
    auto* remover = root->AddComponent<RemoveAllColliders>();
    remover->SetSetTrigger(setTrigger);

    // The second pass meets colliders already switched and must list the same four again, neither
    // doubled nor dropped.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      remover->RemoveCollider();
      ASSERT_EQ(remover->Colliders().size(), mine.size());
      for (Collider* c : mine) {
        const bool listed = std::any_of(remover->Colliders().begin(), remover->Colliders().end(),
                                        [c](const Handle<Collider>& h) { return h.Get() == c; });
        EXPECT_TRUE(listed);
        EXPECT_EQ(c->isTrigger, setTrigger);
        // Both flags equal the mode: making triggers leaves the colliders enabled, while disabling
        // them leaves isTrigger false.
        EXPECT_EQ(c->enabled, setTrigger);
      }
    }
    EXPECT_FALSE(untouched->isTrigger);
    EXPECT_TRUE(untouched->enabled);
  }
}

TEST(TerrainMarkersTest, LoadFromSceneFilesAndStayAsAuthored) {
  Engine engine;
  const std::string scene = R"({"name": "Markers", "objects": [
    {"id": 1, "name": "Model", "components": [
      {"id": 2, "type": "MonsterModelObject", "fields": {"MonsterType": "Spider"}},
      {"id": 3, "type": "MonsterSpecificTerrainVFX"}]}]})";
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, scene, "Markers.json"));
  auto* model = engine.FindFirstObjectOfType<MonsterModelObject>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->MonsterType, MonsterType::Spider);
  EXPECT_NE(model->GetComponent<MonsterSpecificTerrainVFX>(), nullptr);
  // Comparing the written text covers whatever fields the scene format saves, without naming them
  // one by one.
  const std::string before = SceneFile::WriteObject(model->sceneObject());
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(SceneFile::WriteObject(model->sceneObject()), before);
}
