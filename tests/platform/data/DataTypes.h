#pragma once
// Reflected classes shared by the data tests: one field of every kind, a creation-order
// recorder, data assets, and a small fixture that points the content folder at fixtures/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/Assets.h"
#include "platform/core/DataAsset.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

enum class Mood : int32_t { Calm = 0, Angry = 3 };
MR_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 3})

struct Stats {
  static constexpr const char* kStructName = "Stats";
  int32_t Level = 0;
  std::string Label;
  static void Reflect(Reflector& r) { r.Field("Level", &Stats::Level).Field("Label", &Stats::Label); }
  bool operator==(const Stats&) const = default;
};

/// Every field kind the reflection knows.
class Gadget : public Behaviour {
  MR_OBJECT(Gadget, Behaviour)
 public:
  bool Flag = false;
  int32_t Count = 0;
  float Speed = 0;
  std::string Title;
  Vector2 Size2;
  Vector3 Offset;
  Vector4 Extra;
  Quaternion Turn;
  Color Tint;
  Mood Temper = Mood::Calm;
  std::vector<int32_t> Numbers;
  Stats Inner;
  std::vector<Stats> Rows;
  Handle<Collider> Hit;
  Handle<SceneObject> Target;
  Handle<Gadget> Peer;
  static void Reflect(Reflector& r);
};

/// Appends "<name>:create" and "<name>:enable" to Order(), and notes what its reference showed at that moment.
class Recorder : public Behaviour {
  MR_OBJECT(Recorder, Behaviour)
 public:
  int32_t Value = 0;
  Handle<Recorder> Other;
  bool sawOther = false;
  int32_t otherValueSeen = -1;
  bool otherWasCreated = true;
  bool created = false;
  void OnCreate() override;
  void OnEnable() override { Order().push_back(Name() + ":enable"); }
  static std::vector<std::string>& Order();
  static void Reflect(Reflector& r) { r.Field("Value", &Recorder::Value).Field("Other", &Recorder::Other); }
};

class Tuning : public DataAsset {
  MR_OBJECT(Tuning, DataAsset)
 public:
  float Speed = 0;
  int32_t Laps = 0;
  static void Reflect(Reflector& r) { r.Field("Speed", &Tuning::Speed).Field("Laps", &Tuning::Laps); }
};

class Palette : public DataAsset {
  MR_OBJECT(Palette, DataAsset)
 public:
  Color Main;
  static void Reflect(Reflector& r) { r.Field("Main", &Palette::Main); }
};

/// Points the content folder at tests/platform/data/fixtures/content for one test.
class FixtureContent : public ::testing::Test {
 protected:
  void SetUp() override { ContentFolder::SetPath(ContentRoot()); }
  void TearDown() override { ContentFolder::SetPath({}); }
  static std::filesystem::path ContentRoot() { return std::filesystem::path(MR_DATA_FIXTURES) / "content"; }
  Engine engine;
};

/// A fresh temporary folder per test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
