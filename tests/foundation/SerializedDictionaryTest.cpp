// The two-list dictionary: after-load rebuilds the map (last value wins, first position kept),
// before-save writes it back in order, and the engine calls both around loads and copies.
#include <gtest/gtest.h>

#include "foundation/SerializedDictionary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"

namespace {
// Scene text refers to these values by name, while the JSON form writes their numbers, so both
// spellings appear in the tests below.
enum class Slot : int32_t { A = 0, B = 1, C = 2 };
MR_ENUM_NAMES(Slot, {"A", 0}, {"B", 1}, {"C", 2})

class SlotValues : public SerializedDictionary<Slot, int32_t> {
 public:
  static constexpr const char* kStructName = "SlotValues";
};
class ObjectValues : public SerializedDictionary<Handle<SceneObject>, int32_t> {
 public:
  static constexpr const char* kStructName = "ObjectValues";
};

class Catalog : public Behaviour {
  MR_OBJECT(Catalog, Behaviour)
 public:
  SlotValues Entries;
  static void Reflect(Reflector& r) { r.Field("Entries", &Catalog::Entries); }
};
// The scene test names this type only as the string "Catalog", so the loader needs it registered.
MR_REGISTER(Catalog);

using Pairs = std::vector<std::pair<Slot, int32_t>>;
// Copies the pairs in iteration order, so comparing two results checks order as well as content.
Pairs PairsOf(const SlotValues& d) { return Pairs(d.begin(), d.end()); }

const char* const kOutOfRange =
    "ArgumentOutOfRangeException: Index was out of range. Must be non-negative and less than the size of the "
    "collection. Parameter name: index";
}  // namespace

TEST(SerializedDictionaryTest, AfterLoadRebuildsTheMapFromTheLists) {
  struct Case {
    const char* what;
    std::vector<Slot> keys;
    std::vector<int32_t> values;
    Pairs map;
    bool outOfRange;
  };
  // For the repeated key, A takes 1, B takes 2, then A is overwritten with 3 but stays first,
  // giving A=3, B=2. With three keys and one value, A loads, B finds no value, and the rebuild
  // stops there: one error is logged, not one each for B and C. A surplus value is dropped
  // silently.
  const Case cases[] = {
      {"repeated key", {Slot::A, Slot::B, Slot::A}, {1, 2, 3}, {{Slot::A, 3}, {Slot::B, 2}}, false},
      {"short value list", {Slot::A, Slot::B, Slot::C}, {1}, {{Slot::A, 1}}, true},
      {"long value list", {Slot::A}, {1, 2}, {{Slot::A, 1}}, false},
      {"empty", {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlotValues d;
    d.Add(Slot::C, 99);  // whatever the map held before is replaced
    d.keyData = c.keys;
    d.valueData = c.values;
    LogCapture cap;
    d.OnAfterDeserialize();
    EXPECT_EQ(PairsOf(d), c.map);
    EXPECT_EQ(d.Count(), c.map.size());
    EXPECT_EQ(cap.Count(LogLevel::Error, kOutOfRange), c.outOfRange ? 1 : 0);
    EXPECT_EQ(d.keyData, c.keys) << "the lists keep what was authored until the next save";
    EXPECT_EQ(d.valueData, c.values);
  }
}

TEST(SerializedDictionaryTest, ALoadThenSaveDropsRepeatsAndExtras) {
  SlotValues d;
  d.keyData = {Slot::A, Slot::B, Slot::A};
  // The map becomes A=3, B=2 and the 4 has no key, so saving shrinks both lists to two matching
  // entries.
  d.valueData = {1, 2, 3, 4};
  d.OnAfterDeserialize();
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keyData, (std::vector<Slot>{Slot::A, Slot::B}));
  EXPECT_EQ(d.valueData, (std::vector<int32_t>{3, 2}));
}

TEST(SerializedDictionaryTest, ASaveThenLoadReproducesTheMapInOrder) {
  SlotValues d;
  d.Add(Slot::C, 30);
  d.Add(Slot::A, 10);
  d.Add(Slot::B, 20);
  // Removing A closes the gap, and setting C changes 30 to 31 without moving it from the front.
  // The refused Add that follows must leave B at 20, so the expected order is C=31, B=20.
  d.Remove(Slot::A);
  d.Set(Slot::C, 31);
  EXPECT_FALSE(d.Add(Slot::B, 0));
  d.OnBeforeSerialize();
  // Only the two lists are handed over, so everything found in this map was rebuilt from them.
  SlotValues loaded;
  loaded.keyData = d.keyData;
  loaded.valueData = d.valueData;
  loaded.OnAfterDeserialize();
  EXPECT_EQ(PairsOf(loaded), (Pairs{{Slot::C, 31}, {Slot::B, 20}}));
  EXPECT_TRUE(loaded.ContainsKey(Slot::B));
  EXPECT_FALSE(loaded.ContainsKey(Slot::A));
}

TEST(SerializedDictionaryTest, ObjectKeysAndEmptyValuesBehave) {
  Engine engine;
  SceneObject* a = engine.CreateObject("A");
  SceneObject* b = engine.CreateObject("B");
  ObjectValues d;
  d.Add(a, 1);
  d.Add(b, 2);
  d.Add(nullptr, 3);  // an unassigned reference is a valid key
  EXPECT_TRUE(d.ContainsKey(nullptr));
  // The handle is taken while the object is alive; after the destruction it still identifies the
  // entry, which the raw pointer can no longer safely do.
  Handle<SceneObject> gone(a);
  engine.DestroyImmediate(a);
  EXPECT_TRUE(d.ContainsKey(gone)) << "a key whose object died is still the same key";
  EXPECT_TRUE(d.Remove(gone));
  // Removing the dead key must not take the null entry with it: the two are distinct keys, so B=2
  // and null=3 remain.
  EXPECT_EQ(d.Count(), 2u);
  ASSERT_NE(d.Find(b), nullptr);
  EXPECT_EQ(*d.Find(b), 2);
  EXPECT_EQ(*d.Find(nullptr), 3);
}

TEST(SerializedDictionaryTest, ASceneLoadRunsTheAfterLoadStep) {
  Engine engine;
  LogCapture cap;
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, R"({"objects": [{"name": "Shop", "components": [
      {"type": "Catalog", "fields": {"Entries": {"keyData": ["A", "B", "A"], "valueData": [1, 2, 3]}}}]}]})",
                                       "shop.json"));
  auto* cat = engine.FindObject("Shop")->GetComponent<Catalog>();
  EXPECT_EQ(PairsOf(cat->Entries), (Pairs{{Slot::A, 3}, {Slot::B, 2}}));
  // A repeated key is accepted without any log line.
  EXPECT_TRUE(cap.lines.empty());
}

TEST(SerializedDictionaryTest, ACopyCarriesWhatCodePutInTheMap) {
  Engine engine;
  SceneObject* tpl = engine.CreateTemplate("Shop");
  auto* cat = tpl->AddComponent<Catalog>();
  // Add changes the map and not the lists, so a copy made from the lists alone would miss these
  // entries unless they are written back first.
  cat->Entries.Add(Slot::B, 5);
  cat->Entries.Add(Slot::A, 6);
  SceneObject* copy = engine.Instantiate(*tpl);
  EXPECT_EQ(PairsOf(copy->GetComponent<Catalog>()->Entries), (Pairs{{Slot::B, 5}, {Slot::A, 6}}));
  std::string json = JsonForm::ToJson(*cat);
  // B is 1 and A is 0, so the keys come out as [1,0], in the order they were added rather than
  // sorted.
  EXPECT_NE(json.find(R"("keyData":[1,0])"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("valueData":[5,6])"), std::string::npos) << json;
}
