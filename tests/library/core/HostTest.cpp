// The operation host: created on first use, replaced after a scene change, and a host placed
// by hand takes over.
#include "tests/library/core/OpsFixture.h"
#include "platform/data/EngineScenes.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::OrvaneTools;
using OrvaneLibrary::Core::RoutineHost;

using Host = OpsTest;

TEST_F(Host, CreatedOnceOnFirstUse) {
  // The count is taken before the host exists, so the closing check covers both the host and "a".
  // If Scale made a host of its own, the difference would be 3.
  const size_t before = engine.ObjectCount();
  RoutineHost* host = RoutineHost::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->sceneObject().Name(), RoutineHost::kHostObjectName);
  EXPECT_EQ(RoutineHost::Instance(), host);
  OrvaneTools::Scale(Make("a"), Vector3{2, 2, 2}, 1.0f);
  EXPECT_EQ(RoutineHost::Instance(), host);
  EXPECT_EQ(engine.ObjectCount(), before + 2);  // the host and "a"
}

TEST_F(Host, AHostAddedLaterTakesOver) {
  RoutineHost* made = RoutineHost::Instance();
  // Adding the component is all it takes: the next Instance call must return this host even though
  // the automatic one was already in use.
  RoutineHost* placed = engine.CreateObject("placed host")->AddComponent<RoutineHost>();
  EXPECT_NE(placed, made);
  EXPECT_EQ(RoutineHost::Instance(), placed);
}

TEST_F(Host, SceneChangeGivesANewHostAndEndsTheOldRoutines) {
  engine.Get<EngineScenes>().SetSceneSource(0, "first", [](Engine&) { return true; });
  engine.Get<EngineScenes>().SetSceneSource(1, "second", [](Engine&) { return true; });
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  Transform* t = Make("survivor");
  // The target has to outlive the scene change. Otherwise the routine could end because its target
  // is gone, and the test would say nothing about the host.
  engine.MarkSurvivesLoad(&t->sceneObject());
  int done = 0;
  RoutineHandle old =
      OrvaneTools::LocalPosition(t, Vector3{10, 0, 0}, 1.0f, 0.0f, std::nullopt, nullptr, [&] { ++done; });
  // The id is kept rather than the pointer, since a new host could be allocated at the old one's
  // address and look the same.
  const uint64_t firstHost = RoutineHost::Instance()->InstanceId();
  Frame();
  const Vector3 last = t->localPosition();

  engine.Get<EngineScenes>().LoadScene(1);
  // The move lasts ten frames and has taken two steps, so fifteen more would finish it if it still
  // ran.
  Frames(15);
  EXPECT_EQ(t->localPosition(), last);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(engine.scheduler().IsRoutineRunning(old));
  RoutineHost::StopOne(old);  // harmless

  RoutineHost* second = RoutineHost::Instance();
  EXPECT_NE(second->InstanceId(), firstHost);
  OrvaneTools::LocalPosition(t, Vector3{0, 0, 0}, 0.2f, 0.0f, std::nullopt, nullptr, [&] { ++done; });
  // A 0.2 s move takes its first step in the call and its second in the next frame, which leaves
  // one frame spare.
  Frames(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t->localPosition(), Vector3::Zero());
}

// A scene build holds creation steps back until it ends; facade calls made inside it still run
// on one host, and their tweens play once the scene is there.
TEST_F(Host, FacadeCallsDuringASceneBuildShareOneHostAndRun) {
  int done = 0;
  engine.Get<EngineScenes>().SetSceneSource(0, "built", [&done](Engine& e) {
    for (const char* name : {"a", "b", "c"}) {
      Transform* t = &e.CreateObject(name)->transform();
      OrvaneTools::LocalPosition(t, Vector3{4, 0, 0}, 0.5f, 0.0f, std::nullopt, nullptr, [&done] { ++done; });
    }
    return true;
  });
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  int hosts = 0;
  for (const auto& o : engine.FindObjectsOfType<Transform>(true)) hosts += o->Name() == RoutineHost::kHostObjectName;
  EXPECT_EQ(hosts, 0);  // internal: not among the scene's objects
  RoutineHost* host = RoutineHost::Instance();
  ASSERT_NE(host, nullptr);
  // This count includes internal objects, unlike the search above. One host per facade call would
  // give 6 instead of 4.
  EXPECT_EQ(engine.ObjectCount(), 4u);  // a, b, c and one host
  // Each move needs five steps of 0.1 s, and the sixth frame is slack for the start being held
  // back by the build.
  Frames(6);
  EXPECT_EQ(done, 3);
  for (const char* name : {"a", "b", "c"}) {
    SceneObject* o = engine.FindObject(name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().localPosition(), (Vector3{4, 0, 0})) << name;
  }
  EXPECT_EQ(RoutineHost::Instance(), host);
}

TEST_F(Host, IsInternalToTheEngine) {
  RoutineHost* host = RoutineHost::Instance();
  EXPECT_TRUE(host->sceneObject().IsInternal());
  // Searches by name and by type both miss the host, so code that needs it has to go through
  // Instance.
  EXPECT_EQ(engine.FindObject(RoutineHost::kHostObjectName), nullptr);
  EXPECT_EQ(engine.FindFirstObjectOfType<RoutineHost>(), nullptr);
}

TEST(HostEngines, EachEngineGetsItsOwnHost) {
  Engine first;
  RoutineHost* a = RoutineHost::Instance();
  Engine second;
  // Instance takes no engine argument. Which host it returns depends on the engine that is current
  // at the call.
  second.MakeCurrent();
  RoutineHost* b = RoutineHost::Instance();
  EXPECT_NE(a, b);
  EXPECT_EQ(&b->engine(), &second);
}

}  // namespace
