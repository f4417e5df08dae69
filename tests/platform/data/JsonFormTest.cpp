// The JSON form of reflected objects and the scene-file form written back by the engine.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Physics.h"
#include "tests/platform/data/DataTypes.h"

namespace {
// Fills each reflected field. The caller chooses the three references, so the same values serve
// for a handle to itself, to another object or to a child.
void FillEveryKind(Gadget& g, Collider* hit, SceneObject* target, Gadget* peer) {
  g.Flag = true;
  g.Count = -42;
  g.Speed = 0.1f;
  // Non-ASCII letters and quotes make the writer escape or encode the text correctly for it to
  // come back unchanged.
  g.Title = "t\u00e9st \"q\"";
  g.Size2 = {1.5f, -2};
  g.Offset = {1, 2, 3};
  g.Extra = {4, 5, 6, 7};
  g.Turn = Quaternion::Euler(10, 20, 30);
  g.Tint = {0.25f, 0.5f, 0.75f, 0.5f};
  // Angry has the value 3 but is the second name, so mixing up position and value would show.
  g.Temper = Mood::Angry;
  g.Numbers = {3, 1, 2};
  g.Inner = {5, "inner"};
  g.Rows = {{1, "a"}, {2, "b"}};
  g.Hit = hit;
  g.Target = target;
  g.Peer = peer;
}

// Leaves out Hit, Target and Peer: after loading into another engine they rightly point at
// different objects, so each test checks them itself.
void ExpectSameFields(const Gadget& a, const Gadget& b) {
  EXPECT_EQ(a.Flag, b.Flag);
  EXPECT_EQ(a.Count, b.Count);
  // An exact comparison. Speed is 0.1f, which has no exact binary form, so the text must carry
  // enough digits to give back the same float.
  EXPECT_EQ(a.Speed, b.Speed);
  EXPECT_EQ(a.Title, b.Title);
  EXPECT_EQ(a.Size2, b.Size2);
  EXPECT_EQ(a.Offset, b.Offset);
  EXPECT_EQ(a.Extra, b.Extra);
  EXPECT_EQ(a.Turn, b.Turn);
  EXPECT_EQ(a.Tint, b.Tint);
  EXPECT_EQ(a.Temper, b.Temper);
  EXPECT_EQ(a.Numbers, b.Numbers);
  EXPECT_EQ(a.Inner, b.Inner);
  EXPECT_EQ(a.Rows, b.Rows);
}

class JsonFormTest : public ::testing::Test {
 protected:
  // Must stay the first member: the initialisers below use it in declaration order, and it is
  // destroyed after them.
  Engine engine;
  SceneObject* source = engine.CreateObject("Source");
  BoxCollider* box = source->AddComponent<BoxCollider>();
  Gadget* gadget = source->AddComponent<Gadget>();
  SceneObject* outside = engine.CreateObject("Outside");
};
}  // namespace

TEST_F(JsonFormTest, RoundTripKeepsEveryFieldKind) {
  Gadget* other = outside->AddComponent<Gadget>();
  FillEveryKind(*gadget, box, outside, other);
  std::string json = JsonForm::ToJson(*gadget);

  // The copy lives in the same engine, so the instance ids in the text lead back to the very same
  // objects.
  Gadget* copy = engine.CreateObject("Copy")->AddComponent<Gadget>();
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(json, *copy));
  ExpectSameFields(*gadget, *copy);
  EXPECT_EQ(copy->Hit.Get(), box);
  EXPECT_EQ(copy->Target.Get(), outside);
  EXPECT_EQ(copy->Peer.Get(), other);
  EXPECT_EQ(JsonForm::ToJson(*copy), json);
}

TEST_F(JsonFormTest, AReferenceToADestroyedObjectReadsAsNone) {
  gadget->Target = outside;
  std::string json = JsonForm::ToJson(*gadget);
  engine.DestroyImmediate(outside);
  Gadget* copy = engine.CreateObject("Copy")->AddComponent<Gadget>();
  // Target starts out set, so an empty handle afterwards proves that the overwrite cleared it and
  // did not merely skip it. The load still counts as a success.
  copy->Target = source;
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(json, *copy));
  EXPECT_FALSE(copy->Target);
}

TEST_F(JsonFormTest, OverwriteChangesOnlyTheNamedFields) {
  FillEveryKind(*gadget, box, outside, gadget);
  // Inner names Label alone, so Level keeps its 5. The unknown key is passed over without failing
  // the call.
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"Count": 9, "Inner": {"Label": "new"}, "Unknown": 1})", *gadget));
  EXPECT_EQ(gadget->Count, 9);
  EXPECT_EQ(gadget->Inner.Label, "new");
  EXPECT_EQ(gadget->Inner.Level, 5) << "a nested struct keeps its unnamed fields";
  EXPECT_EQ(gadget->Title, "t\u00e9st \"q\"");
  EXPECT_EQ(gadget->Rows.size(), 2u);
  EXPECT_EQ(gadget->Hit.Get(), box);
}

TEST_F(JsonFormTest, MalformedOverwriteChangesNothing) {
  static constexpr const char* kBad[] = {
      "{\"Count\": 1",                                // cut short
      "[1, 2]",                                       // not an object
      R"({"Count": "nine"})",                         // wrong kind
      R"({"Count": 1, "Title": 5})",                  // a good field before a bad one
      R"({"Rows": [{"Level": 1}, {"Level": "x"}]})",  // bad element deep in a list
      R"({"Turn": [1, 2]})",                          // wrong arity
      R"({"Temper": "Sleepy"})",                      // no such enumeration name
  };
  FillEveryKind(*gadget, box, outside, gadget);
  // The whole object is compared as text, which also catches a change to a field that the bad
  // input never names.
  const std::string before = JsonForm::ToJson(*gadget);
  for (const char* text : kBad) {
    SCOPED_TRACE(text);
    LogCapture cap;
    EXPECT_FALSE(JsonForm::FromJsonOverwrite(text, *gadget, "save.json"));
    auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the name passed in.
    EXPECT_EQ(errors[0].rfind("save.json: ", 0), 0u) << errors[0];
    // In the case with a good Count before a bad Title, Count must still be -42 and not 1. Values
    // may therefore be applied only once the whole text has been accepted.
    EXPECT_EQ(JsonForm::ToJson(*gadget), before);
  }
}

TEST_F(JsonFormTest, AnInstanceOfTheWrongKindIsRefused) {
  gadget->Count = 3;
  // The id belongs to a live BoxCollider, while Peer takes a Gadget. Count comes first and is
  // valid, yet must stay at 3 because the call as a whole fails.
  std::string text = R"({"Count": 8, "Peer": {"instanceID": )" + std::to_string(box->InstanceId()) + "}}";
  LogCapture cap;
  EXPECT_FALSE(JsonForm::FromJsonOverwrite(text, *gadget));
  EXPECT_EQ(gadget->Count, 3);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(JsonFormTest, WrittenObjectLoadsBackWithInnerReferencesRemapped) {
  source->SetTag("Block");
  source->transform().SetLocalPosition({1, 2, 3});
  SceneObject* child = engine.CreateObject("Child", &source->transform());
  child->SetActive(false);
  Gadget* childGadget = child->AddComponent<Gadget>();
  childGadget->SetEnabled(false);
  FillEveryKind(*gadget, box, child, childGadget);
  childGadget->Peer = gadget;
  childGadget->Target = outside;  // outside the written hierarchy: written as none, with a warning

  LogCapture cap;
  std::string text = SceneFile::WriteObject(*source);
  // One warning, for the child's Target. The root's Hit, Target and Peer and the child's Peer all
  // stay inside the written hierarchy.
  EXPECT_EQ(cap.Texts(LogLevel::Warning).size(), 1u);

  // A separate engine, so the lookup by name cannot return the original Source.
  Engine other;
  ASSERT_TRUE(SceneFile::LoadSceneText(other, text, "written.json")) << text;
  SceneObject* loaded = other.FindObject("Source");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Tag(), "Block");
  EXPECT_EQ(loaded->transform().localPosition(), (Vector3{1, 2, 3}));
  auto* g = loaded->GetComponent<Gadget>();
  ExpectSameFields(*gadget, *g);
  ASSERT_EQ(loaded->transform().childCount(), 1);
  SceneObject& loadedChild = loaded->transform().GetChild(0)->sceneObject();
  EXPECT_FALSE(loadedChild.activeSelf());
  auto* cg = loadedChild.GetComponent<Gadget>();
  EXPECT_FALSE(cg->enabled());
  // From here on, references are compared with the loaded objects, up and down the hierarchy. The
  // child's Target, written as none, stays empty.
  EXPECT_EQ(g->Hit.Get(), loaded->GetComponent<BoxCollider>());
  EXPECT_EQ(g->Target.Get(), &loadedChild);
  EXPECT_EQ(g->Peer.Get(), cg);
  EXPECT_EQ(cg->Peer.Get(), g);
  EXPECT_FALSE(cg->Target);
}
