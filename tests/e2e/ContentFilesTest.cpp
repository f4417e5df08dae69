// Every template and asset file of the shipped content loads cleanly, and the monster palette
// is consistent: one colour and one symbol picture per monster type, the same on the blocks,
// the racers' models and the interface sprites.
#include <map>
#include <set>

#include "game/level/Ground.h"
#include "platform/data/Assets.h"
#include "platform/data/EngineScenes.h"
#include "platform/graphics/Rendering.h"
#include "platform/ui/Sprite.h"
#include "tests/e2e/GameSession.h"

namespace {
// Walks the three content folders at every call and keeps the regular files ending in .json, at
// whatever depth they lie.
std::vector<std::filesystem::path> ContentFiles() {
  std::vector<std::filesystem::path> out;
  for (const char* folder : {"templates", "assets", "resources"}) {
    const std::filesystem::path dir = std::filesystem::path(MR_CONTENT_SOURCE) / folder;
    // A folder that is absent is skipped, because the recursive iterator would throw on it.
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
  }
  // Directory iteration has no defined order; sorting makes each run visit the files in the same
  // sequence.
  std::sort(out.begin(), out.end());
  return out;
}

// The tests below loop over this list, so a type left out of it gets no checks of its own. None is
// absent because it marks a neutral block.
constexpr MonsterType kMonsters[] = {MonsterType::Fire,   MonsterType::Earth, MonsterType::Water, MonsterType::Ice,
                                     MonsterType::Poison, MonsterType::Void,  MonsterType::Ghost, MonsterType::Flying,
                                     MonsterType::Stairs, MonsterType::Spider};

// The typed null pointer carries the enum's type to DescribeEnum. The tests build asset and object
// names from the result, so enum names and content names have to agree.
std::string NameOf(MonsterType t) { return DescribeEnum(static_cast<MonsterType*>(nullptr))->NameOf(int32_t(t)); }
}  // namespace

using ContentFilesTest = GameSession;

TEST_F(ContentFilesTest, EveryTemplateAndAssetLoadsWithoutAWarning) {
  const auto files = ContentFiles();
  // A wrong content root would give an empty list, and the loop below would then pass without
  // checking a file.
  ASSERT_GE(files.size(), 40u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    // A new capture for each file, opened before the load, ties every message to the file named in
    // the trace.
    LogCapture cap;
    Object* loaded = SceneFile::LoadAssetFile(engine, file);
    // A null here ends the test, so files later in the order go unchecked, while an unexpected
    // message only fails its own file and the loop goes on.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(cap.Texts(LogLevel::Warning), std::vector<std::string>{});
  }
}

TEST_F(ContentFilesTest, EveryPictureASpriteNamesExists) {
  for (const auto& file : ContentFiles()) {
    // The cast gives null both for a failed load and for an asset of another kind; failed loads
    // are left to the test above.
    auto* sprite = dynamic_cast<Sprite*>(SceneFile::LoadAssetFile(engine, file));
    if (!sprite || sprite->isProcedural()) continue;
    SCOPED_TRACE(file.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(MR_CONTENT_SOURCE) / sprite->texture));
  }
}

TEST_F(ContentFilesTest, EachMonsterTypeHasItsOwnColourAndSymbolEverywhere) {
  // The figure's colour is the type's; the icon and the portrait are pictures in final colours.
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(1));
  // One set serves icons and portraits of all types, so an icon reused as a portrait fails too:
  // ten types must give twenty different textures.
  std::set<std::string> pictures;
  std::map<MonsterType, Color> colours;
  for (MonsterType type : kMonsters) {
    SCOPED_TRACE(NameOf(type));
    Sprite* element = engine.Get<AssetRegistry>().Find<Sprite>("Element" + NameOf(type));
    Sprite* form = engine.Get<AssetRegistry>().Find<Sprite>("Form" + NameOf(type) + "1");
    ASSERT_NE(element, nullptr);
    ASSERT_NE(form, nullptr);
    for (const Sprite* picture : {element, form}) {
      EXPECT_FALSE(picture->isProcedural());
      EXPECT_EQ(picture->color, Color::White()) << "a picture in its own colours is not tinted";
      EXPECT_TRUE(pictures.insert(picture->texture).second) << "picture shared: " << picture->texture;
    }
    const Color figure = FigureColour(type);
    ASSERT_GT(figure.a, 0);
    // The new colour is compared before it is stored, so a type never meets itself and each pair
    // is compared once.
    for (const auto& [other, colour] : colours) EXPECT_NE(colour, figure) << "same colour as " << NameOf(other);
    colours[type] = figure;
  }

  // Every block's surface wears its type's colour, and each type has two blocks or more.
  std::map<MonsterType, int> blocks;
  for (const auto& file : ContentFiles()) {
    auto* root = dynamic_cast<SceneObject*>(SceneFile::LoadAssetFile(engine, file));
    const Ground* ground = root ? root->GetComponent<Ground>() : nullptr;
    // Only a Ground on the root object counts; other assets and neutral blocks are passed over.
    if (!ground || ground->BlockMonsterType == MonsterType::None) continue;
    SCOPED_TRACE(file.string());
    ++blocks[ground->BlockMonsterType];
    const Transform* surface = nullptr;
    // Looks at direct children only, and the last one with either name wins.
    for (const Transform* child : root->transform().children())
      if (child->sceneObject().Name() == "Surface" || child->sceneObject().Name() == "Ramp") surface = child;
    ASSERT_NE(surface, nullptr);
    const MeshRenderer* mesh = surface->sceneObject().GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    // at() throws for a type without an entry. The first loop fills one for each listed type, or
    // ends the test before this point.
    EXPECT_EQ(mesh->color, colours.at(ground->BlockMonsterType));
  }
  // Indexing a type that no block uses inserts a zero, which then fails the comparison.
  for (MonsterType type : kMonsters) EXPECT_GE(blocks[type], 2) << NameOf(type);
}

TEST_F(ContentFilesTest, EachMonsterTypeHasItsOwnFigureSharedByItsForms) {
  // The racers' models in the game scene: every model's body of one type draws that type's mesh.
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(1));
  // Keyed by mesh address, so two equal copies of a mesh count as two.
  std::map<MonsterType, std::set<const MeshAsset*>> used;
  for (MonsterType type : kMonsters) {
    const std::string name = NameOf(type);
    SCOPED_TRACE(name);
    const MeshAsset* mesh = engine.Get<AssetRegistry>().Find<MeshAsset>("Mesh" + name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Problem(), "");
    // The list holds three indices per triangle: the floor is 60 entries, while a box of 12
    // triangles has 36.
    EXPECT_GE(mesh->triangles.size(), 3u * 20u) << "more than a box";
    int bodies = 0;
    for (const MeshRenderer* part : engine.FindObjectsOfType<MeshRenderer>(true)) {
      const Transform* model = part->transform().parent();
      if (part->sceneObject().Name() != "Body" || !model) continue;
      const std::string& n = model->sceneObject().Name();
      // rfind with position 0 is a prefix test, so any suffix after "Form" matches, while the
      // rivals' names must match in full.
      if (n.rfind(name + "Form", 0) == 0 || n == "RivalLeft" + name || n == "RivalRight" + name) {
        used[type].insert(part->sharedMesh.Get());
        // Counted apart from the set, which folds models sharing a mesh into one entry.
        ++bodies;
      }
    }
    EXPECT_GE(bodies, 3) << "a player's form and both rivals' models";
    // Equality with a one-element set rejects a stray mesh as well as a type with no body.
    EXPECT_EQ(used[type], std::set<const MeshAsset*>{mesh}) << "every form and rival model of the type";
  }
  // No two types share a figure, nor the same outline (their extents differ somewhere).
  for (size_t i = 0; i < std::size(kMonsters); ++i)
    for (size_t j = i + 1; j < std::size(kMonsters); ++j) {
      const MeshAsset* a = *used[kMonsters[i]].begin();
      const MeshAsset* b = *used[kMonsters[j]].begin();
      // Compares the vertex data, since separate assets could still hold the same shape. Starting
      // j after i visits each of the 45 pairs once.
      EXPECT_NE(a->vertices, b->vertices) << NameOf(kMonsters[i]) << " and " << NameOf(kMonsters[j]);
    }
}
