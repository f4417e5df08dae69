// The window renderer under whatever GL the machine has (llvmpipe on CI) at 540x960: time
// from opening the window to the first frame shown, and frames per second for ~20 lit boxes
// under a canvas of ~30 elements (images, fills, a gradient, texts). The same scene stepped
// without a renderer is the baseline: the gap is what drawing costs the frame. Every case
// skips when no display or GL context can be had.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/RegisterTypes.h"

namespace {
constexpr WindowSettings kSettings{.width = 540, .height = 960, .resizable = false, .vsync = false, .hidden = true};

struct Scene {
  Material gradient{Shader::Find(Shader::kLinearGradient)};

  explicit Scene(Engine& engine) {
    SceneObject* cam = engine.CreateObject("Camera");
    cam->transform().SetPosition({0, 6, -14});
    cam->transform().LookAt({0, 0, 4});
    cam->AddComponent<Camera>();
    engine.CreateObject("Sun")->AddComponent<Light>();
    for (int i = 0; i < 20; ++i) {
      SceneObject* box = engine.CreateObject("Box" + std::to_string(i));
      box->transform().SetPosition({float(i % 5) * 2 - 4, 0, float(i / 5) * 2});
      box->AddComponent<MeshRenderer>()->color = {0.2f + 0.04f * float(i), 0.5f, 0.8f, 1};
    }
    gradient.SetColorArray("_Colors", {{1, 0, 0, 1}, {0, 0, 1, 1}});
    gradient.SetFloatArray("_ColorAnchors", {0, 1});
    gradient.SetInt("_ColorCount", 2);
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 30; ++i) {
      SceneObject* o = engine.CreateObject("Element" + std::to_string(i), &canvas->transform());
      auto* rt = o->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->anchoredPosition = {float(60 + (i % 5) * 100), float(80 + (i / 5) * 140)};
      rt->sizeDelta = {90, 60};
      if (i % 3 == 2) {
        auto* t = o->AddComponent<Text>();
        t->text = "Level " + std::to_string(i);
        t->fontSize = 20;
        t->alignment = TextAnchor::MiddleCenter;
        continue;
      }
      auto* img = o->AddComponent<Image>();
      img->color = {1, 1, 1, 0.8f};
      if (i % 3 == 1) {
        img->type = ImageType::Filled;
        img->SetFillAmount(0.6f);
      }
      if (i == 0) img->material = &gradient;
    }
  }
};

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Window window;
    if (!window.Open(kSettings)) return state.SkipWithError("no display or GL context");
    GlRenderer renderer(window);
    if (!renderer.Init()) return state.SkipWithError("GL 3.3 / GLES 3.0 shaders unavailable");
    Engine engine;
    engine.SetRenderBackend(&renderer);
    Scene scene(engine);
    engine.RunFrame(1.0f / 60);
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    engine.SetRenderBackend(nullptr);
  }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: the same frame without drawing.
void BM_FrameWithoutRenderer(benchmark::State& state) {
  Engine engine;
  engine.screen().width = kSettings.width;
  engine.screen().height = kSettings.height;
  Scene scene(engine);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithoutRenderer)->Unit(benchmark::kMicrosecond);

// Wall time per shown frame (glFinish waits for the GPU); the CPU column is this thread's own
// cost of the frame, drawing calls included.
void BM_FrameDrawn(benchmark::State& state) {
  Window window;
  if (!window.Open(kSettings)) return state.SkipWithError("no display or GL context");
  GlRenderer renderer(window);
  if (!renderer.Init()) return state.SkipWithError("GL 3.3 / GLES 3.0 shaders unavailable");
  Engine engine;
  engine.SetRenderBackend(&renderer);
  Scene scene(engine);
  engine.RunFrame(1.0f / 60);  // textures and glyph atlases made outside the timing
  for (auto _ : state) {
    window.PumpEvents(engine);
    engine.RunFrame(1.0f / 60);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  engine.SetRenderBackend(nullptr);
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  RegisterPlatformRenderTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
