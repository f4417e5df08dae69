#include "platform/audio/RegisterTypes.h"

#include "platform/audio/Audio.h"
#include "platform/core/EnginePart.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"

namespace {
/// Keeps the music's queue filled: once at the start of every frame that runs.
class AudioPump : public EnginePart {
 public:
  explicit AudioPump(Engine&) {}
  unsigned hooks() const override { return FrameStart; }
  void OnFrameStart() override { Audio::Update(); }
};
}  // namespace

void RegisterPlatformAudioTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    RegisterEnginePart<AudioPump>("RegisterPlatformAudioTypes()");
    return true;
  }();
  (void)done;
}
