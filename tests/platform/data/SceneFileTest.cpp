// Scene files: malformed content is refused whole with an error line naming the file and the
// place; good files load by build index; creation steps run only after every object exists.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Physics.h"
#include "tests/platform/data/DataTypes.h"

namespace {
struct BadScene {
  const char* what;
  const char* text;
  const char* error;  // the whole error line, or its beginning when `prefix`
  bool prefix;
};

// Every case starts with a good object, which must not survive the failed load.
constexpr BadScene kBadScenes[] = {
    {"bad JSON", R"({"objects": [{"name": "Good", "components": [{"type": "Recorder"}]}, )", "bad.json: byte ", true},
    {"unknown component type",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder"}, {"type": "Nope"}]}]})",
     "bad.json: /objects/0/components/1: unknown component type \"Nope\"", false},
    {"reference to a missing id",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder", "fields": {"Other": {"ref": 99}}}]}]})",
     "bad.json: /fields of Good.Recorder/Other: reference to a missing id 99", false},
    {"field of the wrong kind",
     R"({"objects": [{"id": 1, "name": "Good", "components": [{"type": "Recorder", "fields": {"Value": "seven"}}]}]})",
     "bad.json: /fields of Good.Recorder/Value: expected an integer", false},
    {"reference to the wrong kind",
     R"({"objects": [{"id": 1, "name": "Good", "components": [{"type": "Recorder", "fields": {"Other": {"ref": 2}}}]},
                    {"id": 2, "name": "Plain"}]})",
     "bad.json: /fields of Good.Recorder/Other: id 2 is not a Recorder", false},
    {"bad placement deep in the tree",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder"}]},
                    {"name": "Parent", "children": [{"name": "Kid", "position": [1, 2]}]}]})",
     "bad.json: /objects/1/children/0/position: expected an array of 3 numbers", false},
    {"duplicate id", R"({"objects": [{"id": 1, "name": "Good"}, {"id": 1, "name": "Twin"}]})",
     "bad.json: /objects/1: duplicate id 1", false},
    {"no objects array", R"({"name": "Empty"})", "bad.json: /: expected an \"objects\" array", false},
};
}  // namespace

TEST(SceneFileErrors, MalformedFilesLeaveNothingAndNameTheFileAndPlace) {
  for (const BadScene& c : kBadScenes) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Recorder::Order().clear();
    LogCapture cap;
    EXPECT_FALSE(SceneFile::LoadSceneText(engine, c.text, "bad.json"));
    auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    if (c.prefix) EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    else EXPECT_EQ(errors[0], c.error);
    EXPECT_EQ(engine.ObjectCount(), 0u);
    EXPECT_EQ(engine.FindObject("Good"), nullptr);
    EXPECT_TRUE(Recorder::Order().empty()) << "a creation step ran for a refused file";
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Recorder::Order().empty());
  }
}

TEST(SceneFileErrors, AMissingFileIsAnErrorLine) {
  Engine engine;
  LogCapture cap;
  EXPECT_FALSE(SceneFile::LoadScene(engine, "/nonexistent/scene.json"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "/nonexistent/scene.json: cannot be read"));
}

TEST(SceneFileLoad, CreationStepsRunAfterEveryObjectExists) {
  Engine engine;
  Recorder::Order().clear();
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, R"({"objects": [
      {"name": "First", "components": [{"type": "Recorder", "fields": {"Value": 1, "Other": {"ref": 2}}}]},
      {"id": 2, "name": "Second", "components": [{"type": "Recorder", "fields": {"Value": 7}}]}]})",
                                       "order.json"));
  EXPECT_EQ(Recorder::Order(),
            (std::vector<std::string>{"First:create", "Second:create", "First:enable", "Second:enable"}));
  auto* first = engine.FindObject("First")->GetComponent<Recorder>();
  EXPECT_TRUE(first->sawOther);
  EXPECT_EQ(first->otherValueSeen, 7) << "fields are read before any creation step";
  EXPECT_FALSE(first->otherWasCreated) << "the later component's own creation step had not run yet";
}

class ContentScenes : public FixtureContent {
 protected:
  void SetUp() override {
    FixtureContent::SetUp();
    ASSERT_EQ(SceneFile::RegisterContentScenes(engine, ContentRoot()), 2);
    ASSERT_TRUE(engine.LoadSceneNow(0));
  }
};

TEST_F(ContentScenes, AGoodSceneLoadsByBuildIndexKeepingSurvivors) {
  SceneObject* keeper = engine.FindObject("Keeper");
  ASSERT_NE(keeper, nullptr);
  Handle<SceneObject> keep(keeper), scenery(engine.FindObject("Scenery"));
  engine.MarkSurvivesLoad(keeper);
  engine.LoadScene(1);
  engine.RunFrame(1.0f / 60);

  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.activeSceneName(), "Level");
  EXPECT_TRUE(keep);
  EXPECT_FALSE(scenery);
  SceneObject* track = engine.FindObject("Track");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Tag(), "Block");
  EXPECT_EQ(track->Layer(), 3);
  EXPECT_EQ(track->transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(track->transform().localScale(), (Vector3{2, 2, 2}));
  auto* box = track->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, (Vector3{4, 1, 4}));
  auto* gadget = track->GetComponent<Gadget>();
  EXPECT_EQ(gadget->Count, 5);
  EXPECT_EQ(gadget->Temper, Mood::Angry);
  EXPECT_EQ(gadget->Hit.Get(), box);

  ASSERT_EQ(track->transform().childCount(), 1);
  SceneObject& flag = track->transform().GetChild(0)->sceneObject();
  EXPECT_EQ(gadget->Target.Get(), &flag);
  EXPECT_FALSE(flag.activeSelf());
  auto* flagGadget = flag.GetComponent<Gadget>();
  EXPECT_FALSE(flagGadget->enabled());
  EXPECT_EQ(flagGadget->Title, "flag");
  EXPECT_EQ(flagGadget->Peer.Get(), gadget) << "an object id stands for its component of the wanted type";
  EXPECT_NE(engine.FindWithTag("FinishLine"), nullptr);
}

TEST_F(ContentScenes, AHeldBackgroundLoadWaitsForActivation) {
  auto op = engine.LoadSceneAsync(1);
  op->allowSceneActivation = false;
  for (int i = 0; i < 3; ++i) {
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(op->isDone);
    EXPECT_LT(op->progress, 1.0f);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_NE(engine.FindObject("Scenery"), nullptr);
    EXPECT_EQ(engine.FindObject("Track"), nullptr);
  }
  op->allowSceneActivation = true;
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.FindObject("Scenery"), nullptr);
  EXPECT_NE(engine.FindObject("Track"), nullptr);
}

TEST_F(ContentScenes, AnUnknownBuildIndexIsRefusedWithoutUnloading) {
  LogCapture cap;
  auto op = engine.LoadSceneAsync(7);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  engine.RunFrame(1.0f / 60);
  EXPECT_NE(engine.FindObject("Scenery"), nullptr);
}
