// libFuzzer target for the scene, template and asset loader (built by tests/fuzz/run.sh, not by
// CMake). Any bytes end in a loaded file or a refused one with exactly one error line naming
// the file, never in a crash; a refused scene leaves no object behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/RegisterTypes.h"
#include "platform/data/SceneFile.h"

namespace {
// One field of every kind the reflection reads, so the corpus reaches each reader.
struct FuzzInner {
  static constexpr const char* kStructName = "FuzzInner";
  int32_t Level = 0;
  std::string Label;
  static void Reflect(Reflector& r) { r.Field("Level", &FuzzInner::Level).Field("Label", &FuzzInner::Label); }
};
// The values leave a gap: 1 and 2 lie between Calm and Angry but have no name, so input can carry
// numbers that match no enumerator.
enum class FuzzMood : int32_t { Calm = 0, Angry = 3 };
MR_ENUM_NAMES(FuzzMood, {"Calm", 0}, {"Angry", 3})

class FuzzGadget : public Behaviour {
  MR_OBJECT(FuzzGadget, Behaviour)
 public:
  bool Flag = false;
  int32_t Count = 0;
  int64_t Big = 0;
  float Speed = 0;
  double Exact = 0;
  std::string Title;
  Vector2 Size2;
  Vector3 Offset;
  Vector4 Extra;
  Quaternion Turn;
  Color Tint;
  Rect Area;
  FuzzMood Temper = FuzzMood::Calm;
  std::vector<int32_t> Numbers;
  FuzzInner Inner;
  std::vector<FuzzInner> Rows;
  // Target refers to an object and Peer to a component of this same class, so input can make
  // gadgets refer to each other or to themselves.
  Handle<SceneObject> Target;
  Handle<FuzzGadget> Peer;
  // The strings are the field names the loader matches in the input. A member added above stays
  // out of the fuzzer's reach until it is listed here too.
  static void Reflect(Reflector& r) {
    r.Field("Flag", &FuzzGadget::Flag)
        .Field("Count", &FuzzGadget::Count)
        .Field("Big", &FuzzGadget::Big)
        .Field("Speed", &FuzzGadget::Speed)
        .Field("Exact", &FuzzGadget::Exact)
        .Field("Title", &FuzzGadget::Title)
        .Field("Size2", &FuzzGadget::Size2)
        .Field("Offset", &FuzzGadget::Offset)
        .Field("Extra", &FuzzGadget::Extra)
        .Field("Turn", &FuzzGadget::Turn)
        .Field("Tint", &FuzzGadget::Tint)
        .Field("Area", &FuzzGadget::Area)
        .Field("Temper", &FuzzGadget::Temper)
        .Field("Numbers", &FuzzGadget::Numbers)
        .Field("Inner", &FuzzGadget::Inner)
        .Field("Rows", &FuzzGadget::Rows)
        .Field("Target", &FuzzGadget::Target)
        .Field("Peer", &FuzzGadget::Peer);
  }
};

class FuzzTuning : public DataAsset {
  MR_OBJECT(FuzzTuning, DataAsset)
 public:
  float Speed = 0;
  Color Main;
  static void Reflect(Reflector& r) { r.Field("Speed", &FuzzTuning::Speed).Field("Main", &FuzzTuning::Main); }
};

// libFuzzer calls the entry point many times in one process, while type registration is global, so
// the work is done on the first call only.
void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformDataTypes();
  TypeInfo::Register(TypeOf<FuzzGadget>());
  TypeInfo::Register(TypeOf<FuzzTuning>());
  Log::SetStderrEnabled(false);
}
}  // namespace

// Feeds the same bytes to the scene loader and then to the asset loader. Each block has its own
// Engine and LogCapture, so objects or errors from the first cannot affect the checks of the
// second.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    Engine engine;
    LogCapture cap;
    const bool ok = SceneFile::LoadSceneText(engine, text, "fuzz.json");
    const auto errors = cap.Texts(LogLevel::Error);
    // rfind with position 0 is a prefix test: a refusal must give one error, and it must start
    // with the file name passed in.
    if (!ok && (errors.size() != 1 || errors[0].rfind("fuzz.json: ", 0) != 0)) __builtin_trap();
    // Objects built before the faulty part of the text was reached must be gone again.
    if (!ok && engine.ObjectCount() != 0) __builtin_trap();
    // An accepted scene also has to survive being run with whatever field values the input gave
    // it.
    if (ok) engine.RunFrame(1.0f / 60);
  }
  {
    Engine engine;
    LogCapture cap;
    Object* asset = SceneFile::LoadAssetText(engine, text, "fuzz.json");
    // Looser than the scene check: a refused asset needs at least one error, whatever its number
    // or wording.
    if (!asset && cap.Texts(LogLevel::Error).empty()) __builtin_trap();
  }
  return 0;
}
