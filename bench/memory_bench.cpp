// Resident memory of one headless autoplay run: after 10 levels and after 1,000 levels in the
// same process (the smart bot, seed 1, a temporary data folder). Reports both, the growth
// between them, the growth per level and the ratio of the two figures; the growth from 100
// levels on, where levels have reached their largest size (15 blocks, against 7 at level 10),
// so that growth per level shows apart from a larger level's working set; and the heap's own
// figures (mallinfo2), the bytes in use and the bytes it holds from the system, so that growth
// of live data and free but unreturned heap (fragmentation) show apart; and the resident growth
// split into anonymous memory and file pages (code run for the first time after level 10). The
// figures are exact page counts (smaps_rollup). The level lines of the run go to /dev/null.
// Seven such runs, each its own process with a data folder name of another length, give the
// medians reported, and the growth's smallest and largest (see BM_ResidentMemory).
//
// BM_WorkingSet takes a level's working set apart: the heap bytes (mallinfo2, allocator overhead
// included) of one scene object with a mesh renderer, like most of a block's objects, against
// the sizes of its three C++ objects; and of a sampled path per vertex, against the bytes of a
// vertex alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "app/Session.h"
#include "bench/BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/graphics/Rendering.h"
#include "platform/data/DataFolder.h"
#include "platform/path/VertexPath.h"

namespace {
namespace fs = std::filesystem;

/// Resident bytes, all of them and the anonymous ones (heap, stacks), from /proc/self/smaps_rollup,
/// which walks the page tables; statm and status give the kernel's running counters, which it
/// documents as approximate.
struct ResidentSplit {
  double all = 0, anonymous = 0;
  double file() const { return all - anonymous; }  // the program's code and data, shared libraries
};
ResidentSplit ResidentParts() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  ResidentSplit split;
  std::string key;
  double kb = 0;
  while (rollup >> key) {
    if (key == "Rss:" && rollup >> kb) split.all = kb * 1024.0;
    else if (key == "Anonymous:" && rollup >> kb) split.anonymous = kb * 1024.0;
  }
  return split;
}

/// The heap's bytes in use and the bytes it holds from the system (main arena and mmapped chunks).
struct HeapFigures {
  double inUse = 0, held = 0;
};
HeapFigures Heap() {
  const struct mallinfo2 m = ::mallinfo2();
  return {static_cast<double>(m.uordblks + m.hblkhd), static_cast<double>(m.arena + m.hblkhd)};
}

// The figures of one run, in the order of kFigureNames.
constexpr const char* kFigureNames[] = {
    "rss_after_10_MB",     "rss_after_late_MB",     "growth_KB",
    "growth_per_level_KB", "growth_from_100_KB",    "anon_growth_KB",
    "file_growth_KB",      "heap_in_use_growth_KB", "heap_in_use_growth_from_100_KB",
    "heap_held_growth_KB", "late_to_early"};
constexpr size_t kFigures = sizeof(kFigureNames) / sizeof(kFigureNames[0]);
using Figures = std::array<double, kFigures>;

/// One headless run to `late` levels with its data folder at `data`: the figures, or an empty
/// optional with the reason in `error`.
std::optional<Figures> MeasureRun(int late, const fs::path& data, std::string& error) {
  const int early = 10, middle = 100;
  fs::create_directories(data);
  DataFolder::SetPath(data);
  Random::InitState(1);
  Log::SetStderrEnabled(false);  // the game's diagnostic lines
  std::fflush(stdout);
  const int savedOut = ::dup(1), devNull = ::open("/dev/null", O_WRONLY);
  ::dup2(devNull, 1);
  // The readers run once first: the code they run for the first time (parsing the numbers, in
  // the standard library) is paged in after the kernel wrote the first reading, so it would
  // count as growth.
  benchmark::DoNotOptimize(ResidentParts());
  benchmark::DoNotOptimize(Heap());
  double atEarly = 0, atMiddle = 0, atLate = 0;
  HeapFigures heapEarly, heapMiddle, heapLate;
  ResidentSplit splitEarly, splitLate;
  int ended = 0;
  {
    Options o;
    o.headless = true;
    o.autoplay = "smart";
    o.levels = late;
    Session session(o);
    if (session.Start()) {
      while (session.Frame(1.0f / 60.0f) && session.levelsEnded() < late)
        if (session.levelsEnded() == early && atEarly == 0) {
          splitEarly = ResidentParts();
          atEarly = splitEarly.all;
          heapEarly = Heap();
        } else if (session.levelsEnded() == middle && atMiddle == 0) {
          atMiddle = ResidentParts().all;
          heapMiddle = Heap();
        }
      splitLate = ResidentParts();
      atLate = splitLate.all;
      heapLate = Heap();
    }
    ended = session.levelsEnded();
  }
  std::fflush(stdout);
  ::dup2(savedOut, 1);
  ::close(savedOut);
  ::close(devNull);
  DataFolder::Reset();
  std::error_code ec;
  fs::remove_all(data, ec);
  if (ended < late) return error = "the run ended early", std::nullopt;
  if (atEarly == 0 || atLate == 0)
    return error = "no resident figures: /proc/self/smaps_rollup is not readable", std::nullopt;
  return Figures{atEarly / 1e6,
                 atLate / 1e6,
                 (atLate - atEarly) / 1024.0,
                 (atLate - atEarly) / 1024.0 / (late - early),
                 (atLate - atMiddle) / 1024.0,
                 (splitLate.anonymous - splitEarly.anonymous) / 1024.0,
                 (splitLate.file() - splitEarly.file()) / 1024.0,
                 (heapLate.inUse - heapEarly.inUse) / 1024.0,
                 (heapLate.inUse - heapMiddle.inUse) / 1024.0,
                 (heapLate.held - heapEarly.held) / 1024.0,
                 atLate / atEarly};
}

// Resident pages follow where the heap's blocks happen to fall: the same binary's growth moved
// between 112 and 136 KB with nothing but the length of its data folder's path. So each run
// is a fresh process (a fork, before any game code ran) with a name a few letters longer than
// the one before, and the figures are the medians of the runs, the growth's range beside them.
void BM_ResidentMemory(benchmark::State& state) {
  const int late = static_cast<int>(state.range(0)), layouts = static_cast<int>(state.range(1));
  std::vector<Figures> runs;
  for (auto _ : state) {
    // The runs go side by side: each counts its own pages, so they do not disturb each other's.
    std::vector<std::pair<pid_t, int>> children;  // process, the read end of its pipe
    for (int k = 0; k < layouts; ++k) {
      const fs::path data =
          fs::temp_directory_path() / ("mr_memory_bench_" + std::to_string(::getpid()) + std::string(size_t(k), 'x'));
      int fds[2];
      if (::pipe(fds) != 0) break;
      std::fflush(nullptr);
      const pid_t child = ::fork();
      if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        break;
      }
      if (child == 0) {
        ::close(fds[0]);
        std::string error;
        const std::optional<Figures> f = MeasureRun(late, data, error);
        const Figures out = f ? *f : Figures{};
        const bool ok = f.has_value() && ::write(fds[1], out.data(), sizeof out) == ssize_t(sizeof out);
        if (!f) std::fprintf(stderr, "memory_bench: %s\n", error.c_str());
        ::_exit(ok ? 0 : 1);
      }
      ::close(fds[1]);
      children.emplace_back(child, fds[0]);
    }
    for (const auto& [child, fd] : children) {
      Figures f{};
      const ssize_t got = ::read(fd, f.data(), sizeof f);
      ::close(fd);
      int status = 0;
      ::waitpid(child, &status, 0);
      if (got == ssize_t(sizeof f) && WIFEXITED(status) && WEXITSTATUS(status) == 0) runs.push_back(f);
    }
    if (runs.size() != size_t(layouts)) return state.SkipWithError("a measuring run failed (its reason is on stderr)");
  }
  for (size_t i = 0; i < kFigures; ++i) {
    std::vector<double> v;
    for (const Figures& f : runs) v.push_back(f[i]);
    std::sort(v.begin(), v.end());
    state.counters[kFigureNames[i]] = v[v.size() / 2];
    if (std::string(kFigureNames[i]) == "growth_KB") {
      state.counters["growth_min_KB"] = v.front();
      state.counters["growth_max_KB"] = v.back();
    }
  }
  state.counters["layouts"] = double(runs.size());
}
BENCHMARK(BM_ResidentMemory)->ArgNames({"levels", "layouts"})->Args({1000, 7})->Iterations(1)->Unit(benchmark::kSecond);

void BM_WorkingSet(benchmark::State& state) {
  constexpr int kObjects = 2000;
  for (auto _ : state) {
    double perObject = 0, perVertex = 0;
    int vertices = 0;
    {
      Engine engine;
      engine.MakeCurrent();
      SceneObject* parent = engine.CreateObject("Symbol");
      const double before = Heap().inUse;
      for (int i = 0; i < kObjects; ++i)
        engine.CreateObject("Ink" + std::to_string(i % 10), &parent->transform())->AddComponent<MeshRenderer>();
      perObject = (Heap().inUse - before) / kObjects;
    }
    {
      // A 15-block track: three anchors a block, weaving and climbing like the generated ones.
      std::vector<Vector3> points;
      for (int i = 0; i < 45; ++i)
        points.push_back({2.0f * std::sin(0.9f * static_cast<float>(i)), 0.3f * static_cast<float>(i % 7),
                          7.0f * static_cast<float>(i)});
      const double before = Heap().inUse;
      VertexPath path(points);
      vertices = path.NumVertices();
      perVertex = (Heap().inUse - before) / vertices;
      benchmark::DoNotOptimize(path.Length());
    }
    state.counters["bytes_per_object"] = perObject;
    state.counters["object_to_its_sizes"] =
        perObject / double(sizeof(SceneObject) + sizeof(Transform) + sizeof(MeshRenderer));
    state.counters["path_vertices"] = vertices;
    state.counters["bytes_per_vertex"] = perVertex;
    state.counters["vertex_to_its_position"] = perVertex / double(sizeof(Vector3));
  }
}
BENCHMARK(BM_WorkingSet)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  RegisterAppTypes();
  RatioReporter reporter;
  return RunWithRatios(argc, argv, reporter);
}
