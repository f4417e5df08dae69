// Scene files: malformed content is refused whole with an error line naming the file and the
// place; good files load by build index; creation steps run only after every object exists.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/EngineScenes.h"
#include "platform/data/SceneFile.h"
#include "platform/data/ValueIO.h"
#include "platform/physics/Physics.h"
#include "tests/platform/data/DataTypes.h"

namespace {
// Feeds JSON texts and content files to SceneFile and checks both sides of loading. A refused text
// must give one error line that names the file and the place, and must leave the engine without
// objects or assets. A good text must give a complete object tree whose references are filled
// before the first creation step runs. The table tests build a fresh Engine for each row, while
// the ContentScenes tests share a fixture that registers two scenes by build index and starts in
// scene 0. Recorder::Order() is shared by all engines, so the tests that read it clear it first.
struct BadScene {
  const char* what;
  const char* text;
  const char* error;  // the whole error line, or its beginning when `prefix`
  // Set where the tail of the message is the JSON parser's own wording, as in the "bad JSON" row;
  // there the test pins the file name and the word "byte" but no offset.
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
    {"number beyond double range",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder"}]}, {"position": [1e999, 0, 0]}]})",
     "bad.json: byte 88: malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'", false},
    {"number beyond double range in a fraction", R"({"objects": [{"name": "Good", "layer": 0.1e400}]})",
     "bad.json: byte 46: malformed JSON: [json.exception.out_of_range.406] number overflow parsing '0.1e400'", false},
    {"object name given a number",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder"}]}, {"name": 5}]})",
     "bad.json: /objects/1: \"name\" must be a text", false},
    {"layer beyond int range", R"({"objects": [{"name": "Good", "layer": 4294967296}]})",
     "bad.json: /objects/0: \"layer\" must be an integer", false},
    {"vector object with a missing key",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder"}]}, {"name": "Box", "scale": {"x": 1}}]})",
     "bad.json: /objects/1/scale: missing \"y\"", false},
    {"colour object with a missing key",
     R"({"objects": [{"name": "Good", "components": [{"type": "Gadget", "fields": {"Tint": {"r": 1, "g": 1}}}]}]})",
     "bad.json: /fields of Good.Gadget/Tint: missing \"b\"", false},
    {"float field beyond float range",
     R"({"objects": [{"name": "Good", "components": [{"type": "Gadget", "fields": {"Speed": 1e39}}]}]})",
     "bad.json: /fields of Good.Gadget/Speed: number 1e+39 is beyond the range of a float", false},
    {"integer field beyond int range",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder", "fields": {"Value": 4294967301}}]}]})",
     "bad.json: /fields of Good.Recorder/Value: number 4294967301 is beyond the integer range", false},
    {"integral float field beyond int range",
     R"({"objects": [{"name": "Good", "components": [{"type": "Recorder", "fields": {"Value": 1e300}}]}]})",
     "bad.json: /fields of Good.Recorder/Value: number 1e+300 is beyond the integer range", false},
    {"bad field deep in a list",
     R"({"objects": [{"name": "Good", "components": [{"type": "Gadget", "fields": {"Rows": [{"Level": 1}, {"Level": "x"}]}}]}]})",
     "bad.json: /fields of Good.Gadget/Rows/1/Level: expected an integer", false},
    {"enum number beyond int range",
     R"({"objects": [{"name": "Good", "components": [{"type": "Gadget", "fields": {"Temper": -4294967296}}]}]})",
     "bad.json: /fields of Good.Gadget/Temper: number -4294967296 is beyond the integer range", false},
};
}  // namespace

TEST(SceneFileErrors, MalformedFilesLeaveNothingAndNameTheFileAndPlace) {
  for (const BadScene& c : kBadScenes) {
    // Names the row in a failure message, since the expectations below are the same lines for each
    // row.
    SCOPED_TRACE(c.what);
    Engine engine;
    // The list outlives the engine of the previous row, so without this a step recorded earlier
    // would be blamed on this file.
    Recorder::Order().clear();
    LogCapture cap;
    // The text comes from memory; "bad.json" is just the label that error lines must begin with.
    EXPECT_FALSE(SceneFile::LoadSceneText(engine, c.text, "bad.json"));
    auto errors = cap.Texts(LogLevel::Error);
    // Exactly one line: a refusal must not set off follow-up errors. The assertion also guards
    // errors[0] below, and because it returns from the test function, a failure here skips the
    // remaining rows.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 can match at the beginning alone, so a result of 0 means "starts
    // with" and anything else is a mismatch.
    if (c.prefix) EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    else EXPECT_EQ(errors[0], c.error);
    // The good object comes first in the file, so a loader that built objects while still reading
    // would leave it behind here.
    EXPECT_EQ(engine.ObjectCount(), 0u);
    EXPECT_EQ(engine.FindObject("Good"), nullptr);
    EXPECT_TRUE(Recorder::Order().empty()) << "a creation step ran for a refused file";
    // A creation step could also have been queued for later, so one frame is run before looking at
    // the list again.
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Recorder::Order().empty());
  }
}

// Nesting is refused at parse time above a stated depth, so neither the parser's caller nor
// the object tree walks run out of stack; the limit itself still loads.
TEST(SceneFileErrors, NestingBeyondTheLimitIsRefusedAndTheLimitItselfLoads) {
  struct Case {
    int objects;  // each nested object adds two JSON levels: the object and its children array
    bool loads;
  };
  // With the limit of 256 named in the error text below this gives 127 objects: the document and
  // its array make 2 levels, 126 parents add 2 each and the leaf adds 1, so 255. One more object
  // makes 257 and is refused.
  const int atLimit = (kMaxJsonDepth - 2) / 2;  // the document and its "objects" array come first
  // The last case lies far above the limit, at about 40000 levels; it must end in the same refusal
  // and not in a stack overflow.
  for (const Case c : {Case{atLimit, true}, Case{atLimit + 1, false}, Case{20000, false}}) {
    SCOPED_TRACE(c.objects);
    std::string text = R"({"objects": [)";
    // Writes the opening half of the nesting. The last object is the leaf, which is closed at once
    // and has no children array.
    for (int i = 0; i < c.objects; ++i)
      text += i + 1 < c.objects ? R"({"name": "N", "children": [)" : R"({"name": "Leaf"})";
    // Starts at 1 because the leaf has closed itself: for three objects it writes two closers, one
    // per parent, and the line after it closes the outer array and the document.
    for (int i = 1; i < c.objects; ++i) text += "]}";
    text += "]}";
    Engine engine;
    LogCapture cap;
    EXPECT_EQ(SceneFile::LoadSceneText(engine, text, "deep.json"), c.loads);
    if (c.loads) {
      // The leaf is the innermost object, so finding it shows that the chain was built down to its
      // end.
      SceneObject* leaf = engine.FindObject("Leaf");
      ASSERT_NE(leaf, nullptr);
      EXPECT_TRUE(leaf->activeInHierarchy());
    } else {
      auto errors = cap.Texts(LogLevel::Error);
      ASSERT_EQ(errors.size(), 1u);
      // The offset is left open because it depends on the length of the generated text; the reason
      // is looked for separately in the next check.
      EXPECT_EQ(errors[0].rfind("deep.json: byte ", 0), 0u) << errors[0];
      EXPECT_NE(errors[0].find("nested deeper than 256 levels"), std::string::npos) << errors[0];
      EXPECT_EQ(engine.ObjectCount(), 0u);
    }
  }
}

namespace {
// One refused asset text and the message it must give. It needs no prefix flag, as BadScene does,
// because the test compares the beginning of the message for each row.
struct BadAsset {
  const char* what;
  const char* text;
  const char* error;
};
// Byte offsets count from 1 and point at the last character of the offending number: in the Speed
// row, -1e999 fills bytes 40 to 45, so the error says 45. The UTF-8 row is an ordinary literal and
// not a raw one, because \xff must become a real byte; in a raw string it would stay four plain
// characters.
constexpr BadAsset kBadAssets[] = {
    {"asset name given a number", R"({"type": "Tuning", "name": 7, "fields": {"Speed": 1}})",
     "bad.json: /name: \"name\" must be a text"},
    {"number beyond double range", R"({"type": "Tuning", "fields": {"Speed": -1e999}})",
     "bad.json: byte 45: malformed JSON: [json.exception.out_of_range.406] number overflow parsing '-1e999'"},
    {"float beyond float range", R"({"type": "Tuning", "fields": {"Speed": 3.5e38}})",
     "bad.json: /fields/Speed: number 3.5e+38 is beyond the range of a float"},
    {"colour object without green", R"({"type": "Palette", "fields": {"Main": {"r": 1, "b": 1, "a": 1}}})",
     "bad.json: /fields/Main: missing \"g\""},
    {"template object name given a number", R"({"objects": [{"name": ["Block"]}]})",
     "bad.json: /objects/0: \"name\" must be a text"},
    {"invalid UTF-8 in a text", "{\"type\": \"Tuning\", \"name\": \"\xff\"}", "bad.json: byte "},
};
}  // namespace

// Takes both kinds of asset document through LoadAssetText: one with a "type" and "fields", and a
// template with an "objects" array, whose error path then begins at /objects as in a scene.
TEST(SceneFileErrors, MalformedAssetFilesAreRefusedWithTheFileAndPlace) {
  for (const BadAsset& c : kBadAssets) {
    SCOPED_TRACE(c.what);
    Engine engine;
    LogCapture cap;
    EXPECT_EQ(SceneFile::LoadAssetText(engine, c.text, "bad.json"), nullptr);
    auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    // A null result alone would not show that a half-read asset had stayed in the registry, so the
    // registry is asked too.
    EXPECT_TRUE(engine.Get<AssetRegistry>().FindLoaded(TypeOf<Object>()).empty());
  }
  // Both colour forms without alpha stay opaque, and a full object still loads.
  Engine engine;
  // LoadAssetText returns a general asset pointer. The cast gives null both when the load fails
  // and when the asset is of another type, so the assertion after it covers both.
  auto* opaque = dynamic_cast<Palette*>(SceneFile::LoadAssetText(
      engine, R"({"type": "Palette", "fields": {"Main": {"r": 1, "g": 0.5, "b": 0}}})", "ok.json"));
  ASSERT_NE(opaque, nullptr);
  // Alpha is the one colour key that may be left out, and it then becomes 1; the tables above show
  // that a missing g or b is refused.
  EXPECT_EQ(opaque->Main, (Color{1, 0.5f, 0, 1}));
}

TEST(SceneFileErrors, AMissingFileIsAnErrorLine) {
  Engine engine;
  LogCapture cap;
  EXPECT_FALSE(SceneFile::LoadScene(engine, "/nonexistent/scene.json"));
  // The tail is the system's usual text for a path that does not exist, so this line depends on
  // the platform's wording.
  EXPECT_TRUE(cap.Has(LogLevel::Error, "/nonexistent/scene.json: cannot be read: No such file or directory"));
}

TEST(SceneFileLoad, CreationStepsRunAfterEveryObjectExists) {
  Engine engine;
  Recorder::Order().clear();
  // First points at id 2, which stands later in the file. The reference can be filled only after
  // both objects exist, so loading object by object would fail here.
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, R"({"objects": [
      {"name": "First", "components": [{"type": "Recorder", "fields": {"Value": 1, "Other": {"ref": 2}}}]},
      {"id": 2, "name": "Second", "components": [{"type": "Recorder", "fields": {"Value": 7}}]}]})",
                                       "order.json"));
  // The steps run in two passes in file order: create for both objects, then enable for both.
  // Creating and enabling each object in turn would put "First:enable" second.
  EXPECT_EQ(Recorder::Order(),
            (std::vector<std::string>{"First:create", "Second:create", "First:enable", "Second:enable"}));
  auto* first = engine.FindObject("First")->GetComponent<Recorder>();
  EXPECT_TRUE(first->sawOther);
  EXPECT_EQ(first->otherValueSeen, 7) << "fields are read before any creation step";
  EXPECT_FALSE(first->otherWasCreated) << "the later component's own creation step had not run yet";
}

// Starts each test with the content files registered under their build indices and scene 0 loaded.
// A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on both.
class ContentScenes : public FixtureContent {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the lines below use what it prepares.
    FixtureContent::SetUp();
    ASSERT_EQ(SceneFile::RegisterContentScenes(engine, ContentRoot()), 2);
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  }
};

TEST_F(ContentScenes, AGoodSceneLoadsByBuildIndexKeepingSurvivors) {
  SceneObject* keeper = engine.FindObject("Keeper");
  ASSERT_NE(keeper, nullptr);
  // Handles are used because they can be asked after the load whether their object still exists; a
  // raw pointer to a destroyed object could not be tested.
  Handle<SceneObject> keep(keeper), scenery(engine.FindObject("Scenery"));
  // The mark has to be set before the load runs, because the load destroys unmarked objects.
  engine.MarkSurvivesLoad(keeper);
  // This is a request; the scene changes during the RunFrame that follows.
  engine.Get<EngineScenes>().LoadScene(1);
  engine.RunFrame(1.0f / 60);

  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 1);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneName(), "Level");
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
  // The Hit reference must end up at the very collider found on the same object, not at a copy.
  EXPECT_EQ(gadget->Hit.Get(), box);

  ASSERT_EQ(track->transform().childCount(), 1);
  // Reached through its parent, which also proves that the file's children array became a
  // transform child.
  SceneObject& flag = track->transform().GetChild(0)->sceneObject();
  // Track's gadget refers to the child, and the child's gadget refers back through Peer below.
  // Such a loop can be filled only when references are resolved after the objects exist.
  EXPECT_EQ(gadget->Target.Get(), &flag);
  EXPECT_FALSE(flag.activeSelf());
  auto* flagGadget = flag.GetComponent<Gadget>();
  // The object's active flag and the component's enabled flag are separate values in the file, so
  // both are checked.
  EXPECT_FALSE(flagGadget->enabled());
  EXPECT_EQ(flagGadget->Title, "flag");
  EXPECT_EQ(flagGadget->Peer.Get(), gadget) << "an object id stands for its component of the wanted type";
  EXPECT_NE(engine.FindWithTag("FinishLine"), nullptr);
}

TEST_F(ContentScenes, AHeldBackgroundLoadWaitsForActivation) {
  auto op = engine.Get<EngineScenes>().LoadSceneAsync(1);
  // Set before the first frame runs, so the load has no chance to activate.
  op->allowSceneActivation = false;
  for (int i = 0; i < 3; ++i) {
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(op->isDone);
    // Just "below 1" here; the exact value of a held load is checked in SceneLoadTest.cpp.
    EXPECT_LT(op->progress, 1.0f);
    EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 0);
    // While the load is held the old scene must stay whole and no object of the new one may show
    // up, so one name from each is looked up in each frame.
    EXPECT_NE(engine.FindObject("Scenery"), nullptr);
    EXPECT_EQ(engine.FindObject("Track"), nullptr);
  }
  op->allowSceneActivation = true;
  // One frame is enough to finish a released load: the old scene goes, the new one appears and the
  // operation reports done.
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 1);
  EXPECT_EQ(engine.FindObject("Scenery"), nullptr);
  EXPECT_NE(engine.FindObject("Track"), nullptr);
}

TEST_F(ContentScenes, AnUnknownBuildIndexIsRefusedWithoutUnloading) {
  LogCapture cap;
  auto op = engine.Get<EngineScenes>().LoadSceneAsync(7);
  // A refused load is done at once, so isDone tells that there is nothing left to wait for, not
  // that the scene changed.
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  // Gives a wrongly queued load the chance to run before the old scene is looked up.
  engine.RunFrame(1.0f / 60);
  EXPECT_NE(engine.FindObject("Scenery"), nullptr);
}
