// The reflection record's cast stands in for dynamic_cast where the engine sorts components; it
// must give the same answer for every class the game registers.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace {
template <class T>
void ExpectSameAsDynamicCast(Object* o, const TypeInfo& type) {
  EXPECT_EQ(TypeCast<T>(o), dynamic_cast<T*>(o)) << type.name << " as " << TypeOf<T>().name;
}
}  // namespace

TEST(TypeCast, AnswersAsDynamicCastForEveryRegisteredClass) {
  Engine engine;
  engine.MakeCurrent();
  SceneObject* holder = engine.CreateObject("Holder");
  int components = 0;
  bool sawGameComponent = false;
  for (const TypeInfo* type : TypeInfo::AllDerivedFrom(TypeOf<Object>())) {
    if (!type->create || type->IsA(TypeOf<Transform>())) continue;  // a transform comes with its object
    Object* o = nullptr;
    std::unique_ptr<Object> owned;
    if (type->IsA(TypeOf<Component>())) {
      o = holder->AddComponent(*type);
      ++components;
      sawGameComponent = sawGameComponent || type->name == "Ground";
    } else {
      owned.reset(type->create());
      o = owned.get();
    }
    ASSERT_NE(o, nullptr) << type->name;
    ExpectSameAsDynamicCast<Component>(o, *type);
    ExpectSameAsDynamicCast<Behaviour>(o, *type);
    ExpectSameAsDynamicCast<Collider>(o, *type);
    ExpectSameAsDynamicCast<Body>(o, *type);
    ExpectSameAsDynamicCast<Transform>(o, *type);
    ExpectSameAsDynamicCast<SceneObject>(o, *type);
  }
  // The game's own components and assets are among them, not only the engine's.
  EXPECT_GT(components, 40);
  EXPECT_TRUE(sawGameComponent);
  ExpectSameAsDynamicCast<Transform>(&holder->transform(), TypeOf<Transform>());
  ExpectSameAsDynamicCast<SceneObject>(holder, TypeOf<SceneObject>());
  ExpectSameAsDynamicCast<Component>(holder, TypeOf<SceneObject>());
  ExpectSameAsDynamicCast<Behaviour>(&holder->transform(), TypeOf<Transform>());
  EXPECT_EQ(TypeCast<Behaviour>(nullptr), nullptr);
}

namespace {
class Pokeable {
 public:
  virtual ~Pokeable() = default;
  virtual int Poke() = 0;
};
// Declares no record of its own: its objects answer with Behaviour's, so a lookup of this
// class must not trust the record.
class UnrecordedBehaviour : public Behaviour, public Pokeable {
 public:
  int Poke() override { return 7; }
};
}  // namespace

TEST(TypeCast, ComponentLookupsOfInterfacesAndUnrecordedClassesAnswerAsDynamicCast) {
  static_assert(HasOwnRecord<Behaviour> && HasOwnRecord<Object> && HasOwnRecord<BoxCollider>);
  static_assert(!HasOwnRecord<UnrecordedBehaviour> && !HasOwnRecord<Pokeable>);
  Engine engine;
  engine.MakeCurrent();
  SceneObject* holder = engine.CreateObject("Holder");
  holder->AddComponent<BoxCollider>();
  auto* plain = holder->AddComponent<Body>();
  EXPECT_EQ(holder->GetComponent<UnrecordedBehaviour>(), nullptr);
  EXPECT_EQ(holder->GetComponent<Pokeable>(), nullptr);
  EXPECT_EQ(holder->GetComponent<Body>(), plain);
  EXPECT_EQ(holder->GetComponents<Collider>().size(), 1u);
  auto* odd = holder->AddComponent<UnrecordedBehaviour>();
  EXPECT_EQ(holder->GetComponent<UnrecordedBehaviour>(), odd);
  EXPECT_EQ(holder->GetComponent<Pokeable>(), static_cast<Pokeable*>(odd));
  EXPECT_EQ(holder->GetComponents<Behaviour>().size(), 1u);
}
