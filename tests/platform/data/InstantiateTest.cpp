// Template copies: every reflected field copied, references inside the copied hierarchy
// remapped to the copies, outside references kept, creation steps after the whole copy.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Physics.h"
#include "tests/platform/data/DataTypes.h"

namespace {
/// Notes where it stood when its creation step ran.
class PlacementProbe : public Behaviour {
  MR_OBJECT(PlacementProbe, Behaviour)
 public:
  // A start value that neither the origin nor a test placement equals, so it shows that the
  // creation step has not run.
  Vector3 seenAt{-1, -1, -1};
  void OnCreate() override { seenAt = transform().position(); }
};
MR_REGISTER(PlacementProbe);

class InstantiateCrate : public FixtureContent {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
  // that returns one. The tests therefore assert on the result themselves before using it.
  SceneObject* Crate() {
    auto* t = engine.Get<AssetRegistry>().Find<SceneObject>("Crate");
    EXPECT_NE(t, nullptr);
    return t;
  }
};
}  // namespace

TEST_F(InstantiateCrate, TemplateFileIsFoundByNameOnce) {
  SceneObject* crate = Crate();
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(crate->IsTemplate());
  EXPECT_EQ(engine.Get<AssetRegistry>().Find<SceneObject>("Crate"), crate);
  // The type is part of the lookup: the name exists, but not as a Tuning.
  EXPECT_EQ(engine.Get<AssetRegistry>().Find<Tuning>("Crate"), nullptr) << "a template is not a data asset";
  EXPECT_EQ(engine.Get<AssetRegistry>().FindLoaded<SceneObject>().size(), 1u) << "the file was loaded twice";
  EXPECT_EQ(engine.ObjectCount(), 0u) << "templates are not scene objects";
  EXPECT_EQ(engine.FindFirstObjectOfType<Gadget>(), nullptr);
}

// The template's references run from the root to its child, from the child back to the root and
// from both to the root's collider. Each must end at the matching part of the copy, whichever way
// it points.
TEST_F(InstantiateCrate, ReferencesInsideTheCopyPointAtTheCopies) {
  SceneObject* crate = Crate();
  ASSERT_NE(crate, nullptr);
  SceneObject* copy = engine.Instantiate(*crate);
  ASSERT_NE(copy, nullptr);
  // Only the root of the copy gets the suffix; the child further down is still called plain "Lid".
  EXPECT_EQ(copy->Name(), "Crate(Clone)");
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_EQ(copy->Tag(), "Obstacle");
  EXPECT_EQ(copy->transform().localPosition(), crate->transform().localPosition());
  EXPECT_EQ(copy->transform().localRotation(), crate->transform().localRotation());

  auto* box = copy->GetComponent<BoxCollider>();
  auto* g = copy->GetComponent<Gadget>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(box->size, (Vector3{1, 2, 1}));
  EXPECT_EQ(g->Title, "crate");
  ASSERT_EQ(copy->transform().childCount(), 1);
  SceneObject& lid = copy->transform().GetChild(0)->sceneObject();
  EXPECT_EQ(lid.Name(), "Lid");
  auto* lidGadget = lid.GetComponent<Gadget>();
  EXPECT_EQ(g->Hit.Get(), box) << "the copy's own collider, not the template's";
  EXPECT_EQ(g->Target.Get(), &lid);
  EXPECT_EQ(lidGadget->Peer.Get(), g);
  EXPECT_EQ(lidGadget->Hit.Get(), box);
  // Guards against a reference copied as it stands, which would still point into the template.
  EXPECT_NE(g->Hit.Get(), crate->GetComponent<BoxCollider>());

  // Every Instantiate call needs its own mapping from originals to copies. If one were carried
  // over, the second crate would refer to the first one's collider.
  SceneObject* second = engine.Instantiate(*crate);
  EXPECT_EQ(second->GetComponent<Gadget>()->Hit.Get(), second->GetComponent<BoxCollider>());
}

TEST_F(InstantiateCrate, UnderAParentTheLocalPlacementIsKept) {
  SceneObject* crate = Crate();
  ASSERT_NE(crate, nullptr);
  SceneObject* holder = engine.CreateObject("Holder");
  // The holder is moved and turned so that local and world placement differ. If the copy kept its
  // world placement instead, its local position and rotation would not match the template's.
  holder->transform().SetLocalPosition({10, 0, 0});
  holder->transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
  SceneObject* copy = engine.Instantiate(*crate, &holder->transform());
  EXPECT_EQ(copy->transform().parent(), &holder->transform());
  EXPECT_EQ(copy->transform().localPosition(), crate->transform().localPosition());
  EXPECT_EQ(copy->transform().localRotation(), crate->transform().localRotation());
}

// Each field is set to something other than its default, so a field the copy leaves out shows as a
// difference. The three handles point outside the template's hierarchy, where there is no copy to
// remap them to.
TEST(Instantiate, EveryFieldIsCopiedAndOutsideReferencesKept) {
  Engine engine;
  SceneObject* outside = engine.CreateObject("Outside");
  auto* outsideBox = outside->AddComponent<BoxCollider>();
  auto* outsideGadget = outside->AddComponent<Gadget>();
  SceneObject* tpl = engine.CreateTemplate("Kit");
  auto* g = tpl->AddComponent<Gadget>();
  g->Flag = true;
  g->Count = 11;
  g->Speed = 2.5f;
  g->Title = "kit";
  g->Size2 = {1, 2};
  g->Offset = {3, 4, 5};
  g->Extra = {6, 7, 8, 9};
  g->Turn = Quaternion::Euler(0, 30, 0);
  g->Tint = {1, 0, 0.5f, 1};
  g->Temper = Mood::Angry;
  g->Numbers = {4, 5};
  g->Inner = {2, "in"};
  g->Rows = {{1, "r"}};
  g->Hit = outsideBox;
  g->Target = outside;
  g->Peer = outsideGadget;
  g->SetEnabled(false);

  SceneObject* copy = engine.Instantiate(*tpl);
  auto* cg = copy->GetComponent<Gadget>();
  ASSERT_NE(cg, nullptr);
  // Comparing the JSON forms covers the plain fields in one go. The handles are checked by pointer
  // below, since what matters there is the exact object they reach, and the enabled state is
  // checked separately.
  EXPECT_EQ(JsonForm::ToJson(*cg), JsonForm::ToJson(*g));
  EXPECT_EQ(cg->Hit.Get(), outsideBox);
  EXPECT_EQ(cg->Target.Get(), outside);
  EXPECT_EQ(cg->Peer.Get(), outsideGadget);
  EXPECT_FALSE(cg->enabled());
}

TEST(Instantiate, CreationStepsRunAfterTheWholeCopyAtTheGivenPlacement) {
  Engine engine;
  Recorder::Order().clear();
  SceneObject* tpl = engine.CreateTemplate("Pair");
  auto* probe = tpl->AddComponent<PlacementProbe>();
  auto* first = tpl->AddComponent<Recorder>();
  SceneObject* kid = engine.CreateTemplate("Kid");
  kid->transform().SetParent(&tpl->transform(), false);
  auto* second = kid->AddComponent<Recorder>();
  // The root's component refers to one on the child, so the root's creation step can see whether
  // the child was already copied and filled in.
  first->Other = second;
  second->Value = 7;
  EXPECT_TRUE(Recorder::Order().empty()) << "templates run no steps";
  EXPECT_EQ(probe->seenAt, (Vector3{-1, -1, -1}));

  SceneObject* copy = engine.Instantiate(*tpl, Vector3{4, 5, 6}, Quaternion{});
  EXPECT_EQ(copy->transform().position(), (Vector3{4, 5, 6}));
  // The placement has to be set before the creation steps run. Setting it afterwards would still
  // satisfy the position check above, but the probe would have noted another place.
  EXPECT_EQ(copy->GetComponent<PlacementProbe>()->seenAt, (Vector3{4, 5, 6}));
  auto* r = copy->GetComponent<Recorder>();
  EXPECT_EQ(r->Other.Get(), copy->transform().GetChild(0)->sceneObject().GetComponent<Recorder>());
  EXPECT_TRUE(r->sawOther);
  // The 7 shows that the child's fields were copied before the root's creation step ran, and the
  // false below that the child's own step had not run yet. The Recorder starts with -1 and true,
  // so neither value can be a leftover default.
  EXPECT_EQ(r->otherValueSeen, 7);
  EXPECT_FALSE(r->otherWasCreated);
  // All creation steps come before the first enable step, and in both rounds the parent comes
  // before the child.
  EXPECT_EQ(Recorder::Order(),
            (std::vector<std::string>{"Pair(Clone):create", "Kid:create", "Pair(Clone):enable", "Kid:enable"}));
}

TEST(Instantiate, AnInactiveTemplateChildStaysInactiveAndUncreated) {
  Engine engine;
  Recorder::Order().clear();
  SceneObject* tpl = engine.CreateTemplate("Box");
  SceneObject* kid = engine.CreateTemplate("Sleeper");
  kid->transform().SetParent(&tpl->transform(), false);
  kid->AddComponent<Recorder>();
  // The child is switched off in the template itself, so the copy has to take over the active flag
  // along with the components.
  kid->SetActive(false);
  SceneObject* copy = engine.Instantiate(*tpl);
  SceneObject& copiedKid = copy->transform().GetChild(0)->sceneObject();
  EXPECT_FALSE(copiedKid.activeSelf());
  EXPECT_TRUE(Recorder::Order().empty());
  // Creation is only put off, not lost: the first activation runs the create step and then the
  // enable step.
  copiedKid.SetActive(true);
  EXPECT_EQ(Recorder::Order(), (std::vector<std::string>{"Sleeper:create", "Sleeper:enable"}));
}
