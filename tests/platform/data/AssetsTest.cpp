// The asset registry over the fixture content folder: data assets by name, the resources
// folder through LoadAll, and FindLoaded.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/graphics/MeshAsset.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataTypes.h"

namespace {
using Assets = FixtureContent;

// Sorted, so that the comparisons do not depend on the order in which the registry lists its
// assets.
std::vector<std::string> Names(const std::vector<Tuning*>& list) {
  std::vector<std::string> out;
  for (auto* t : list) out.push_back(t->Name());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST_F(Assets, LoadAllReadsTheResourcesFolderOnly) {
  // FindLoaded reports only what is already in memory. It is empty here although the files exist,
  // because nothing has asked for them yet.
  EXPECT_TRUE(engine.Get<AssetRegistry>().FindLoaded<Tuning>().empty());
  auto all = engine.Get<AssetRegistry>().LoadAll<Tuning>();
  EXPECT_EQ(Names(all), (std::vector<std::string>{"DeepTuning", "Tuning"}));
  // Checks the field values as well as the names, so an asset that was created but never filled
  // from its file would fail.
  auto* tuning = engine.Get<AssetRegistry>().Find<Tuning>("Tuning");
  ASSERT_NE(tuning, nullptr);
  EXPECT_FLOAT_EQ(tuning->Speed, 6.5f);
  EXPECT_EQ(tuning->Laps, 3);

  // A repeated LoadAll must hand back the assets already loaded. Equal names alone would not prove
  // that, so the count of loaded assets is checked too: still 2, not 4.
  auto again = engine.Get<AssetRegistry>().LoadAll<Tuning>();
  EXPECT_EQ(Names(again), Names(all));
  EXPECT_EQ(engine.Get<AssetRegistry>().FindLoaded<Tuning>().size(), 2u) << "a second LoadAll made copies";

  // The argument narrows the load to one subfolder, which leaves a single Tuning, recognised by
  // its 9 laps.
  auto sub = engine.Get<AssetRegistry>().LoadAll<Tuning>("sub");
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_EQ(sub[0]->Laps, 9);

  auto palettes = engine.Get<AssetRegistry>().LoadAll<Palette>();
  ASSERT_EQ(palettes.size(), 1u);
  Color orange;
  ASSERT_TRUE(Color::FromHex("#FF8000", orange));
  EXPECT_EQ(palettes[0]->Main, orange);
}

// The file is called Deep but the asset inside it DeepTuning. The first lookup loads it by file
// name; the next two, by file name and by asset name, must give the same pointer, and the loaded
// count of 1 shows that no second copy was made.
TEST_F(Assets, FindLoadsByFileNameOnceEvenWhenTheAssetIsNamedOtherwise) {
  auto* deep = engine.Get<AssetRegistry>().Find<Tuning>("Deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->Name(), "DeepTuning");
  EXPECT_EQ(engine.Get<AssetRegistry>().Find<Tuning>("Deep"), deep);
  EXPECT_EQ(engine.Get<AssetRegistry>().Find<Tuning>("DeepTuning"), deep);
  EXPECT_EQ(engine.Get<AssetRegistry>().FindLoaded<Tuning>().size(), 1u);
}

TEST_F(Assets, FindLoadedSeesAssetsNothingReferences) {
  // Nothing in the engine refers to this asset; the registry alone keeps it loaded.
  auto* elsewhere = engine.Get<AssetRegistry>().Find<Tuning>("Elsewhere");
  ASSERT_NE(elsewhere, nullptr);
  // Ownership passes to the registry with the unique_ptr, and the returned raw pointer is only a
  // handle to it. After the Remove below it is not used again.
  auto* manual = engine.Get<AssetRegistry>().Add(std::make_unique<Tuning>(), "Manual");
  auto loaded = engine.Get<AssetRegistry>().FindLoaded<Tuning>();
  EXPECT_EQ(Names(loaded), (std::vector<std::string>{"Elsewhere", "Manual"}));
  EXPECT_TRUE(engine.Get<AssetRegistry>().FindLoaded<Palette>().empty());
  engine.Get<AssetRegistry>().Remove(manual);
  EXPECT_EQ(engine.Get<AssetRegistry>().FindLoaded<Tuning>().size(), 1u);
  // A name without a matching asset gives null rather than an error the caller has to catch.
  EXPECT_EQ(engine.Get<AssetRegistry>().Find<Tuning>("Nowhere"), nullptr);
}

TEST(AssetFiles, BadAssetFilesAreRefusedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message has the file name, the place inside the JSON and then the problem. Gadget is a
  // real component class but not a data asset, so it gets the same refusal as a name that does not
  // exist at all.
  static constexpr Case kCases[] = {
      {R"({"type": "Tuning", "fields": {"Laps": "x"}})", "bad.json: /fields/Laps: expected an integer"},
      {R"({"type": "Nothing"})", "bad.json: /type: unknown asset type \"Nothing\""},
      {R"({"type": "Gadget"})", "bad.json: /type: unknown asset type \"Gadget\""},
      {R"({"fields": {}})", "bad.json: /: expected \"objects\" (a template) or \"type\" (a data asset)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Engine engine;
    // A capture per case keeps the errors of earlier rows out of the exact comparison below.
    LogCapture cap;
    EXPECT_EQ(SceneFile::LoadAssetText(engine, c.text, "bad.json"), nullptr);
    EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    // Asking for the base class Object covers every asset type, so a half-built asset left behind
    // would be seen whatever its class.
    EXPECT_TRUE(engine.Get<AssetRegistry>().FindLoaded<Object>().empty());
  }
}

// The object T is well formed and only its component type is unknown, so the failure comes after
// part of the template has been described. One error is logged and nothing of T may remain
// registered.
TEST(AssetFiles, ABrokenTemplateFileLeavesNoTemplate) {
  Engine engine;
  LogCapture cap;
  EXPECT_EQ(
      SceneFile::LoadAssetText(engine, R"({"objects": [{"name": "T", "components": [{"type": "Nope"}]}]})", "t.json"),
      nullptr);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(engine.Get<AssetRegistry>().FindLoaded<Object>().empty());
}

TEST(MeshAssetFile, LoadsItsVerticesAndTrianglesAndNamesWhatCannotBeDrawn) {
  Engine engine;
  Object* loaded = SceneFile::LoadAssetText(engine, R"({"type": "MeshAsset", "name": "Tri", "fields": {
      "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]}})",
                                            "Tri.json");
  // The loader returns a plain Object, so the cast also proves that the "type" entry chose the
  // class.
  auto* mesh = dynamic_cast<MeshAsset*>(loaded);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh->triangles, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(mesh->Problem(), "");
  struct Case {
    std::vector<int32_t> triangles;
    const char* problem;
  };
  // Problem() judges the current contents on every call, so one mesh serves all cases. Zero
  // indices are refused although 0 is a multiple of three. With three vertices the valid indices
  // are 0 to 2: 3 is one past the end, and -1 is possible because the indices are signed.
  for (const Case& c : {Case{{}, "has 0 triangle indices, not a positive multiple of three"},
                        Case{{0, 1}, "has 2 triangle indices, not a positive multiple of three"},
                        Case{{0, 1, 3}, "indexes vertex 3 of 3"}, Case{{0, -1, 2}, "indexes vertex -1 of 3"}}) {
    mesh->triangles = c.triangles;
    EXPECT_EQ(mesh->Problem(), c.problem);
  }
}
