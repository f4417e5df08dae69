/*
 * Checks how an event stores, matches and calls its handlers. A handler comes from an object and
 * method, a free function or a callable, and tests read the effects of a raise from a shared call
 * log or from counters. The cases cover call order, which handlers count as equal for removal,
 * changes made by a handler while a raise is running, and objects destroyed while still
 * registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Event.h"
#include "platform/core/Engine.h"

namespace {
// Free functions carry no state of their own, so FreeA and FreeB report here; a test must point it
// at a live vector before raising.
std::vector<std::string>* g_calls = nullptr;
void FreeA() { g_calls->push_back("freeA"); }
void FreeB() { g_calls->push_back("freeB"); }

struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  void Hit() { calls->push_back(name + ".Hit"); }
  void Other() { calls->push_back(name + ".Other"); }
};

class EventCounter : public Behaviour {
  MR_OBJECT(EventCounter, Behaviour)
 public:
  int hits = 0;
  void Hit() { ++hits; }
};
}  // namespace

TEST(Event, RaisesInOrderAddedAndRemovesByBinding) {
  std::vector<std::string> calls;
  g_calls = &calls;
  Listener a{"a", &calls}, b{"b", &calls};
  Event e;
  e.Add(&a, &Listener::Hit);
  e.Add(Event::Handler(&FreeA));
  e.Add(&b, &Listener::Hit);
  e.Add(&a, &Listener::Other);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Hit", "freeA", "b.Hit", "a.Other"}));

  // A handler built again from the same (object, method) or function is the same handler.
  EXPECT_TRUE(e.Remove(&a, &Listener::Hit));
  EXPECT_TRUE(e.Remove(Event::Handler(&FreeA)));
  EXPECT_FALSE(e.Remove(Event::Handler(&FreeB)));
  // Object b is registered, but with Hit: both the object and the method have to match.
  EXPECT_FALSE(e.Remove(&b, &Listener::Other));
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Hit", "a.Other"}));
}

TEST(Event, CallablesEqualOnlyTheirCopiesAndRemovalTakesTheLastMatch) {
  int first = 0, second = 0;
  Event e;
  Event::Handler h([&first] { ++first; });
  // Same body and same capture as h, yet built separately, so it is a different handler and
  // removes nothing.
  Event::Handler look_alike([&first] { ++first; });
  e.Add(h);
  e.Add(Event::Handler([&second] { second += 10; }));
  e.Add(h);
  EXPECT_FALSE(e.Remove(look_alike));
  EXPECT_TRUE(e.Remove(h));
  EXPECT_EQ(e.Count(), 2u);
  e.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 10);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Event e;
  Event::Handler late([&calls] { calls.push_back("late"); });
  // The list in use stays fixed during a raise: a.Hit still runs after its removal here, and late
  // waits for the second raise.
  e.Add(Event::Handler([&] {
    calls.push_back("first");
    e.Remove(&a, &Listener::Hit);
    e.Add(late);
  }));
  e.Add(&a, &Listener::Hit);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "a.Hit"}));
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, SkipsHandlersOfDestroyedObjects) {
  Engine engine;
  EventCounter* kept = engine.CreateObject("kept")->AddComponent<EventCounter>();
  EventCounter* gone = engine.CreateObject("gone")->AddComponent<EventCounter>();
  Event e{Event::Nothing()};
  e.Add(kept, &EventCounter::Hit);
  e.Add(gone, &EventCounter::Hit);
  e.Raise();
  EXPECT_EQ(gone->hits, 1);
  engine.DestroyImmediate(&gone->sceneObject());
  e.Raise();  // must not touch the destroyed counter
  // Only kept is read from here on, because gone points at a destroyed component.
  EXPECT_EQ(kept->hits, 2);
}
