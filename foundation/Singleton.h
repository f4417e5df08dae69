#pragma once
// The managers' single-instance bases. Registrations are handles, so an instance whose object
// was destroyed counts as absent and the next lookup searches again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/SceneObject.h"

class ISingelton {
 public:
  virtual ~ISingelton() = default;
  virtual bool IsSingletonLogsEnabled() const = 0;
  virtual void SetIsSingletonLogsEnabled(bool value) = 0;
};

template <class T>
class SingletonBase : public Behaviour {
  MR_OBJECT_NAMED(SingletonBase, Behaviour, "SingletonBase")
 public:
  void OnCreate() override {}
};

/// A scene singleton: finds its instance in the loaded scene, creates a holder object when there
/// is none, and destroys later duplicates at their creation.
template <class T>
class Singleton : public SingletonBase<Singleton<T>>, public ISingelton {
  MR_OBJECT_NAMED(Singleton, SingletonBase<Singleton<T>>, "Singleton")
 public:
  bool DontDestroyLoad = false;

  /// The registered instance; finds or creates one first when none is registered.
  static T* Instance() {
    if (T* t = s_Instance.Get()) return t;
    s_Instance = static_cast<T*>(SceneLookup::FindFirst(TypeOf<T>()));
    if (T* t = s_Instance.Get()) {
      if (t->IsSingletonLogsEnabled())
        Log::Info("[Singleton] Found instance of '" + TypeText() + "': " + t->sceneObject().Name());
      return t;
    }
    if (applicationIsQuitting) {
      Log::Warning("[Singleton] IsQuitting Instance '" + TypeText() + "' is null, returning.");
      return nullptr;
    }
    SceneObject* holder = SceneLookup::CreateObject("New Object");
    T* made = holder->AddComponent<T>();
    s_Instance = made;
    holder->SetName("[Singleton] " + TypeText());
    Log::Info("[Singleton] An instance of '" + TypeText() + "' was created: " + holder->ToString());
    return s_Instance.Get();
  }
  /// True when no instance is registered; never searches or creates.
  static bool IsInstanceNull() { return !s_Instance; }

  bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
  void SetIsSingletonLogsEnabled(bool value) override { m_IsSingletonLogsEnabled = value; }

  void OnCreate() override {
    if (!s_Instance) {
      s_Instance = this->template GetComponent<T>();
    } else if (s_Instance.Get() != static_cast<Behaviour*>(this)) {
      m_IsDestroyed = true;
      SceneLookup::Destroy(this->sceneObject());
      return;
    }
    if (DontDestroyLoad) setDontDestroyOnLoad();
    OnAwakeEvent();
  }
  virtual void OnAwakeEvent() {}

  static void Reflect(Reflector& r) {
    r.Field("DontDestroyLoad", &Singleton::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton::m_IsSingletonLogsEnabled,
               FieldFlags::Authored | FieldFlags::Hidden);
  }

 protected:
  void setDontDestroyOnLoad() {
    DontDestroyLoad = true;
    if (this->transform().parent()) this->transform().SetParent(nullptr, true);
    SceneLookup::MarkSurvivesLoad(this->sceneObject());
  }
  bool m_IsDestroyed = false;
  static inline bool applicationIsQuitting = false;

 private:
  static std::string TypeText() { return TypeOf<T>().name; }
  bool m_IsSingletonLogsEnabled = false;
  static inline Handle<T> s_Instance;
};

namespace OrvaneLibrary::Core {
/// The makers' minimal singleton: the last instance created registers itself.
template <class T>
class MonoSingleton : public Behaviour {
  MR_OBJECT_NAMED(MonoSingleton, Behaviour, "OrvaneLibrary.Core.MonoSingleton")
 public:
  static T* Instance() {
    if (!_instance) {
      Log::Error(TypeOf<T>().name + " is NULL");
      return nullptr;
    }
    return _instance.Get();
  }
  void OnCreate() final {
    _instance = static_cast<T*>(this);
    Init();
  }
  virtual void Init() {}

 private:
  static inline Handle<T> _instance;
};
}  // namespace OrvaneLibrary::Core
