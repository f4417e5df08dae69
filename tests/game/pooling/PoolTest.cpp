/*
 * Tests three ways of reusing scene objects: PoolManager, a component with one pool per ePoolItem
 * group, SimplePooling, a component with a single pool, and AbstactPoolManager, a registry of
 * static members kept apart by a tag type. A typical PoolManager test fills PoolItems through
 * PoolWorld::Manager, calls Prebake, then spawns and returns copies while checking pointers,
 * counts, active flags and parents. Copies are compared by pointer, since reuse means getting the
 * same object back. The registry's pools are static and can outlast a test, so each of its tests
 * has its own tag type.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/pooling/PoolManager.h"
#include "game/pooling/SimplePooling.h"
#include "platform/core/Engine.h"
#include "platform/data/EngineScenes.h"
#include "platform/data/SceneFile.h"


namespace {
// The template names and the position are test data: the roots are expected to be called
// "FireBlock Pool" and "Finish Pool", and the uneven position (1, 2, 3) shows whether a copy keeps
// its template's placement.
struct PoolWorld {
  Engine engine;
  SceneObject* blockTemplate;
  SceneObject* finishTemplate;
  PoolWorld() {
    blockTemplate = engine.CreateTemplate("FireBlock");
    blockTemplate->transform().SetLocalPosition({1, 2, 3});
    finishTemplate = engine.CreateTemplate("Finish");
  }
  // Fills PoolItems but leaves Prebake to the caller, so a test can still change the definitions
  // or check the state before pools exist. Any group other than FinishLine copies the block
  // template.
  PoolManager* Manager(std::initializer_list<std::pair<ePoolItem, int>> rows) {
    auto* m = engine.CreateObject("Pools")->AddComponent<PoolManager>();
    for (auto [group, quantity] : rows) {
      PoolDefinition d;
      d.TemplateObject = group == ePoolItem::FinishLine ? finishTemplate : blockTemplate;
      d.Quantity = quantity;
      m->PoolItems.Add(group, d);
    }
    return m;
  }
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (Transform* t : engine.FindObjectsOfType<Transform>(true))
      if (t->Name() == name) ++n;
    return n;
  }
};
}  // namespace

TEST(PoolManager, PrebakeBuildsOneHolderWithARootPerGroupOfInactiveCopies) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 3}, {ePoolItem::FinishLine, 1}});
  m->Prebake();
  // The repeated call is deliberate: a second build would show up below as two holders or more
  // than two roots.
  m->Prebake();
  EXPECT_EQ(w.CountNamed("PoolHolder"), 1);
  ASSERT_TRUE(m->m_Holder);
  ASSERT_EQ(m->m_Holder->childCount(), 2);
  // Roots follow the order of the definitions, which other tests rely on when they fetch a root by
  // index.
  EXPECT_EQ(m->m_Holder->GetChild(0)->Name(), "FireBlock Pool");
  EXPECT_EQ(m->m_Holder->GetChild(1)->Name(), "Finish Pool");
  Transform* fireRoot = m->m_Holder->GetChild(0);
  ASSERT_EQ(fireRoot->childCount(), 3);
  for (Transform* copy : fireRoot->children()) {
    EXPECT_FALSE(copy->sceneObject().activeSelf());
    EXPECT_EQ(copy->position(), Vector3(1, 2, 3));  // the template's own placement, kept
  }
  EXPECT_EQ(m->AllPools.Count(), 2u);
}

TEST(PoolManager, HandsOutCopiesInCreationOrderAndGrowsByOne) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 3}});
  m->Prebake();
  Transform* root = m->m_Holder->GetChild(0);
  // Recorded before any spawn, so the loop below compares against creation order and not against
  // the order of handing out.
  std::vector<SceneObject*> made;
  for (Transform* t : root->children()) made.push_back(&t->sceneObject());
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = m->SpawnObject(ePoolItem::Fire);
    EXPECT_EQ(o, made[size_t(i)]);
    EXPECT_TRUE(o->activeSelf());
  }
  // All three prebaked copies are out, so each further request must add exactly one: 3 + 2 = 5
  // entries. The fourth is not free when the fifth is asked for, so the two must differ.
  SceneObject* fourth = m->SpawnObject(ePoolItem::Fire);
  SceneObject* fifth = m->SpawnObject(ePoolItem::Fire);
  ASSERT_NE(fourth, nullptr);
  EXPECT_NE(fourth, fifth);
  EXPECT_EQ(m->AllPools.Find(ePoolItem::Fire)->ObjectsInPool.Count(), 5u);
  EXPECT_FALSE(m->AllPools.Find(ePoolItem::Fire)->ObjectsInPool.Find(Handle<SceneObject>(fourth))->Free);

  // With five copies out, the returned one is the only free entry, so the next request must find
  // it in the middle of the pool instead of growing to six.
  m->BackToPool(made[1], ePoolItem::Fire);
  EXPECT_FALSE(made[1]->activeSelf());
  EXPECT_EQ(m->SpawnObject(ePoolItem::Fire), made[1]);
}

TEST(PoolManager, FirstSpawnOfANewGroupReturnsNoneAndLeavesAPoolOfOne) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 2}});
  m->Prebake();
  // Drops the pool but keeps the definition in PoolItems, which gives a group that is known but
  // not built.
  m->AllPools.Remove(ePoolItem::Fire);
  // This request builds the pool and still returns null, so a caller has to handle null even for a
  // defined group. Only the next request gets an object.
  EXPECT_EQ(m->SpawnObject(ePoolItem::Fire), nullptr);
  ASSERT_TRUE(m->AllPools.ContainsKey(ePoolItem::Fire));
  // The definition asks for 2 copies, but a pool built on demand starts with one.
  EXPECT_EQ(m->AllPools.Find(ePoolItem::Fire)->ObjectsInPool.Count(), 1u);
  SceneObject* o = m->SpawnObject(ePoolItem::Fire);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->activeSelf());
}

namespace {
/// A copy that, while it is being made, asks the pool manager for a copy of another group.
class AsksForIce : public Behaviour {
  MR_OBJECT(AsksForIce, Behaviour)
 public:
  void OnCreate() override {
    // The result is ignored. What counts is the side effect: AllPools gains an Ice entry while the
    // copy that asked is still being made.
    if (PoolManager* m = PoolManager::Instance()) m->SpawnObject(ePoolItem::Ice);
  }
};
}  // namespace

// Growing the Fire pool runs AsksForIce::OnCreate, which inserts the Ice pool into AllPools in the
// middle of the outer SpawnObject. A reference to the Fire pool held across that insert could go
// stale if the container moves its entries, and the new copy would then be missing from its pool.
TEST(PoolManager, AGrownCopyStaysInItsPoolWhenMakingItBuildsAnotherPool) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 0}});
  m->Prebake();
  PoolDefinition ice;  // a definition but no pool yet
  ice.TemplateObject = w.engine.CreateTemplate("IceBlock");
  m->PoolItems.Add(ePoolItem::Ice, ice);
  w.blockTemplate->AddComponent<AsksForIce>();

  SceneObject* grown = m->SpawnObject(ePoolItem::Fire);
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(m->AllPools.ContainsKey(ePoolItem::Ice));
  const Pool* fire = m->AllPools.Find(ePoolItem::Fire);
  ASSERT_EQ(fire->ObjectsInPool.Count(), 1u);
  ASSERT_NE(fire->ObjectsInPool.Find(Handle<SceneObject>(grown)), nullptr);
  EXPECT_FALSE(fire->ObjectsInPool.Find(Handle<SceneObject>(grown))->Free);
  // The round trip works only if the grown copy was really recorded under Fire: it must be marked
  // free and then found again.
  m->BackToPool(grown, ePoolItem::Fire);
  EXPECT_EQ(m->SpawnObject(ePoolItem::Fire), grown);
}

// A grown copy is made by the pool's own factory, so it joins its group's root like the
// prebaked ones; the manager's fallback (the holder itself) is for pools without one.
TEST(PoolManager, AGrownCopyJoinsItsGroupsRoot) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 1}, {ePoolItem::FinishLine, 0}});
  m->Prebake();
  Transform* fireRoot = m->m_Holder->GetChild(0);
  Transform* finishRoot = m->m_Holder->GetChild(1);
  // Takes the single prebaked copy, so that the next request has to grow the pool.
  m->SpawnObject(ePoolItem::Fire);
  SceneObject* grown = m->SpawnObject(ePoolItem::Fire);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->transform().parent(), fireRoot);
  EXPECT_EQ(fireRoot->childCount(), 2);
  SceneObject* finish = m->SpawnObject(ePoolItem::FinishLine);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->transform().parent(), finishRoot);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // allows a suffix on the copy's name.
  EXPECT_EQ(finish->Name().rfind("Finish", 0), 0u);
}

TEST(PoolManager, QuantityZeroGrowsOnFirstRequest) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 0}});
  m->Prebake();
  // An empty pool is not the same as a missing one: it exists, so the first request grows it and
  // returns the copy at once instead of null.
  EXPECT_EQ(m->AllPools.Find(ePoolItem::Fire)->ObjectsInPool.Count(), 0u);
  EXPECT_NE(m->SpawnObject(ePoolItem::Fire), nullptr);
  EXPECT_EQ(m->AllPools.Find(ePoolItem::Fire)->ObjectsInPool.Count(), 1u);
}

TEST(PoolManager, MissingAndDuplicateGroupsReportAndKeepThePools) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 2}});
  m->Prebake();
  LogCapture cap;
  // Ice has neither a pool nor a definition here, so nothing can be built and the request ends in
  // an error.
  EXPECT_EQ(m->SpawnObject(ePoolItem::Ice), nullptr);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  // Asks for 5 copies on purpose: replacing or extending the old pool would change its count of 2.
  // The capture spans both calls, so the error total goes from 1 to 2.
  m->PoolInstaller(w.blockTemplate, 5, ePoolItem::Fire);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 2u);
  EXPECT_EQ(m->AllPools.Find(ePoolItem::Fire)->ObjectsInPool.Count(), 2u);  // the old pool stays whole
  EXPECT_EQ(m->m_Holder->childCount(), 1);                                  // no orphan root
}

TEST(PoolManager, BackToPoolOfAnUnknownGroupLeavesTheItemActive) {
  PoolWorld w;
  PoolManager* m = w.Manager({{ePoolItem::Fire, 1}});
  m->Prebake();
  SceneObject* o = m->SpawnObject(ePoolItem::Fire);
  // Water has no pool here. The item must stay active, since no pool could hand it out again after
  // switching it off.
  m->BackToPool(o, ePoolItem::Water);
  EXPECT_TRUE(o->activeSelf());
}

TEST(PoolManager, UncopyableTemplateGivesTheErrorLine) {
  PoolWorld w;
  PoolManager* m = w.Manager({});
  m->Prebake();
  LogCapture cap;
  m->PoolInstaller(Handle<SceneObject>(), 1, ePoolItem::Earth);
  EXPECT_TRUE(cap.Has(LogLevel::Error,
                      "You should reference the Prefab from the Asset Menu and not from the Scene hierarchy!"));
}

TEST(PoolManager, AnUncopyableTemplateEndsTheBuildAtTheFirstCopy) {
  PoolWorld w;
  PoolManager* m = w.Manager({});
  m->Prebake();
  LogCapture cap;
  // Three copies are requested, yet each error is expected once, which shows that the loop stops
  // at the first failed copy. The group stays registered with an empty pool.
  m->PoolInstaller(Handle<SceneObject>(), 3, ePoolItem::Earth);
  EXPECT_EQ(cap.Count(LogLevel::Error,
                      "You should reference the Prefab from the Asset Menu and not from the Scene hierarchy!"),
            1);
  EXPECT_EQ(cap.Count(LogLevel::Error, "A pool cannot hold an empty copy"), 1);
  ASSERT_TRUE(m->AllPools.ContainsKey(ePoolItem::Earth));
  EXPECT_EQ(m->AllPools.Find(ePoolItem::Earth)->ObjectsInPool.Count(), 0u);
}

TEST(PoolManager, TypeLoadDecidesWhetherTheManagerOutlivesASceneLoad) {
  struct Case {
    const char* typeLoad;
    bool survives;
  };
  static constexpr Case kCases[] = {{"OnceLoad", false}, {"DontDestroy", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typeLoad);
    Engine engine;
    const std::string first = std::string(R"({"objects": [{"name": "Pools", "components": [)") +
                              R"({"type": "PoolManager", "fields": {"TypeLoad": ")" + c.typeLoad + R"("}}]}]})";
    // The lambda holds a reference to the text, so the string must live for as long as scene 0 can
    // be loaded.
    engine.Get<EngineScenes>().SetSceneSource(
        0, "First", [&first](Engine& e) { return SceneFile::LoadSceneText(e, first, "first.json"); });
    engine.Get<EngineScenes>().SetSceneSource(1, "Second", [](Engine& e) {
      return SceneFile::LoadSceneText(
          e, R"({"objects": [{"name": "NextPools", "components": [{"type": "PoolManager"}]}]})", "second.json");
    });
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
    // A handle and not a raw pointer, because the check after the scene change asks whether the
    // object still exists.
    Handle<PoolManager> kept(PoolManager::Instance());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sceneObject().Name(), "Pools");
    EXPECT_EQ(kept->sceneObject().SurvivesSceneLoad(), c.survives);

    // This load gets two frames to finish before the checks, whereas the result of LoadSceneNow is
    // checked straight after the call.
    engine.Get<EngineScenes>().LoadScene(1);
    engine.RunFrame(1.0f / 60);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(bool(kept), c.survives);
    // A surviving manager stays the instance and the new scene's one destroys itself.
    EXPECT_EQ(engine.FindObject("NextPools") != nullptr, !c.survives);
    ASSERT_NE(PoolManager::Instance(), nullptr);
    EXPECT_EQ(PoolManager::Instance()->sceneObject().Name(), c.survives ? "Pools" : "NextPools");
  }
}

TEST(SimplePooling, MakesAHundredCopiesOnEnableAndGrowsAfterThem) {
  PoolWorld w;
  SceneObject* host = w.engine.CreateObject("Host");
  // The pool fills when its component is enabled, so the host stays inactive until poolTemplate is
  // set.
  host->SetActive(false);
  auto* pool = host->AddComponent<ManagerPooling::SimplePooling>();
  pool->poolTemplate = w.blockTemplate;
  host->SetActive(true);
  ASSERT_EQ(pool->Pool.size(), 100u);
  for (auto& h : pool->Pool) EXPECT_FALSE(h->activeSelf());
  EXPECT_EQ(pool->Spawn(), pool->Pool[0].Get());
  // Takes the other 99 copies. The next two requests then find nothing free and grow the pool by
  // one each, to 101 and 102.
  for (int i = 1; i < 100; ++i) pool->Spawn();
  SceneObject* extra = pool->Spawn();
  EXPECT_EQ(pool->Pool.size(), 101u);
  EXPECT_EQ(extra, pool->Pool[100].Get());
  EXPECT_TRUE(extra->activeSelf());
  pool->Spawn();
  EXPECT_EQ(pool->Pool.size(), 102u);

  for (const Handle<SceneObject>& copy : pool->Pool) EXPECT_EQ(copy->transform().parent(), &host->transform());

  // All 102 copies are out by now, so the returned one is the only possible answer to the next
  // request.
  SceneObject* third = pool->Pool[2].Get();
  pool->BackToPool(third);
  EXPECT_EQ(pool->Spawn(), third);
}

TEST(SimplePooling, ForeignObjectOnlyWarns) {
  PoolWorld w;
  SceneObject* host = w.engine.CreateObject("Host");
  host->SetActive(false);
  auto* pool = host->AddComponent<ManagerPooling::SimplePooling>();
  pool->poolTemplate = w.blockTemplate;
  host->SetActive(true);
  SceneObject* stranger = w.engine.CreateObject("Stranger");
  LogCapture cap;
  // The stranger was never in the pool, so it must be left active and only named in a warning.
  pool->BackToPool(stranger);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Element - Stranger not contains in pool!"));
  EXPECT_TRUE(stranger->activeSelf());
}

namespace {
struct Tag {};
}  // namespace

TEST(AbstactPoolManager, NewGroupMakesOneCopyThenGrows) {
  PoolWorld w;
  using Registry = ManagerPooling::AbstactPoolManager<Tag>;
  int made = 0;
  auto factory = [&]() {
    ++made;
    return w.engine.CreateObject("copy" + std::to_string(made));
  };
  // Unlike PoolManager, the registry returns the copy it makes for a new group on the very first
  // request.
  SceneObject* first = Registry::GetFromPool(ePoolItem::Ice, Tag{}, factory);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first->Name(), "copy1");
  SceneObject* second = Registry::GetFromPool(ePoolItem::Ice, Tag{}, factory);
  EXPECT_EQ(made, 2);
  EXPECT_NE(first, second);
  Registry::BackToPool(ePoolItem::Ice, first);
  EXPECT_EQ(Registry::GetFromPool(ePoolItem::Ice, Tag{}, factory), first);
  Registry::BackToPool(ePoolItem::Void, first);  // no pool: nothing happens
}

TEST(AbstactPoolManager, AGrownCopyStaysInItsPoolWhenMakingItBuildsAnotherPool) {
  PoolWorld w;
  struct Nested {};
  using Registry = ManagerPooling::AbstactPoolManager<Nested>;
  std::vector<SceneObject*> made;
  std::function<SceneObject*()> plain = [&]() {
    made.push_back(w.engine.CreateObject("plain"));
    return made.back();
  };
  // Every earth copy after the first asks for a copy of a group that has no pool yet.
  int earthCopies = 0;
  std::vector<ePoolItem> others = {ePoolItem::Fire, ePoolItem::Water, ePoolItem::Ice, ePoolItem::Poison,
                                   ePoolItem::Void};
  // The counter goes up only after the nested request, so the second earth copy opens others[0]
  // (Fire) and the sixth opens others[4] (Void). Each one inserts a new pool while the Earth pool
  // is growing.
  std::function<SceneObject*()> earth = [&]() {
    if (earthCopies > 0 && size_t(earthCopies) <= others.size())
      Registry::GetFromPool(others[size_t(earthCopies - 1)], Nested{}, plain);
    ++earthCopies;
    return w.engine.CreateObject("earth" + std::to_string(earthCopies));
  };
  std::vector<SceneObject*> earthObjects;
  // Nothing is returned in between, so all six requests make a copy. That leaves six pools: Earth
  // and the five others.
  for (int i = 0; i < 6; ++i) earthObjects.push_back(Registry::GetFromPool(ePoolItem::Earth, Nested{}, earth));
  EXPECT_EQ(earthCopies, 6);
  EXPECT_EQ(Registry::AllPools.Count(), 6u);
  EXPECT_EQ(Registry::AllPools.Find(ePoolItem::Earth)->ObjectsInPool.Count(), 6u);
  Registry::BackToPool(ePoolItem::Earth, earthObjects[4]);
  EXPECT_EQ(Registry::GetFromPool(ePoolItem::Earth, Nested{}, earth), earthObjects[4]);
  EXPECT_EQ(earthCopies, 6);
}

TEST(AbstactPoolManager, AWrappedPoolWithNothingFreeReturnsNone) {
  PoolWorld w;
  struct Other {};
  using Registry = ManagerPooling::AbstactPoolManager<Other>;
  SceneObject* a = w.engine.CreateObject("a");
  // Wraps an existing object. Later requests pass no factory, so the pool cannot grow, and once
  // "a" is out the answer is null with a warning.
  Registry::PoolInstaller(ePoolItem::Water, {a});
  EXPECT_EQ(Registry::GetFromPool(ePoolItem::Water, Other{}, nullptr), a);
  LogCapture cap;
  EXPECT_EQ(Registry::GetFromPool(ePoolItem::Water, Other{}, nullptr), nullptr);
  EXPECT_EQ(cap.Texts(LogLevel::Warning).size(), 1u);
  // A second install for the same group is reported as an error.
  Registry::PoolInstaller(ePoolItem::Water, {a});
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
}
