// Path queries against their plain scans, on tracks of 500 and 2,000 vertices. After the usual
// table it prints, per query kind and size, how many times faster than the scan the query is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "platform/path/VertexPath.h"
#include "platform/path/RegisterTypes.h"

namespace {

// Length of every query table in a fixture. RunQueries wraps its index at this value, so the
// tables must be filled to exactly this size.
constexpr int kQueries = 4096;

// Built once per vertex count by FixtureFor and only read afterwards. The three tables are
// parallel, so one index below kQueries is valid in each.
struct Fixture {
  VertexPath path;
  std::vector<Vector3> points;      // anywhere in the track's bounds, grown by 3 units
  std::vector<Vector3> nearPoints;  // within a unit of the path, where racers stand
  std::vector<float> distances;
};

/// A block track along +z that weaves, climbs and doubles back once beside itself.
std::vector<Vector3> Track() {
  // The outbound leg ends at z = 130; the return leg starts at z = 135, about 12 units to the
  // side, and runs back to z = 5.
  std::vector<Vector3> points;
  for (int i = 0; i < 14; ++i) points.push_back({4.0f * std::sin(0.7f * i), 0.3f * i, 10.0f * i});
  for (int i = 13; i >= 0; --i)
    points.push_back({12.0f + 4.0f * std::sin(0.5f * i), 4.2f + 0.3f * i, 10.0f * i + 5.0f});
  return points;
}

// Cached because the benchmark library may call a benchmark function several times while it
// settles the iteration count. The fast query and its scan also get the same path and inputs this
// way. The reference stays valid, as the map owns each fixture through a pointer. `vertices` must
// be above 1, since the spacing divides by vertices - 1.
const Fixture& FixtureFor(int vertices) {
  static std::map<int, std::unique_ptr<Fixture>> cache;
  std::unique_ptr<Fixture>& slot = cache[vertices];
  if (slot) return *slot;
  slot = std::make_unique<Fixture>();
  const std::vector<Vector3> track = Track();
  // N vertices leave N - 1 gaps: for 500 the spacing is the length over 499.
  const double length = BezierPath(track).Length();
  // A hair over the exact spacing so that rounding cannot add a vertex.
  slot->path.Build(track, static_cast<float>(length / (vertices - 1) * 1.00001));
  Vector3 lo = slot->path.Vertices().front(), hi = lo;
  for (const Vector3& v : slot->path.Vertices()) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < kQueries; ++i) {
    // A draw of 0 gives lo - 3 and a draw near 1 gives hi + 3. Braced initialisers evaluate left
    // to right, so the draws go to x, y and z in a fixed order.
    slot->points.push_back({lo.x - 3 + (hi.x - lo.x + 6) * unit(rng), lo.y - 3 + (hi.y - lo.y + 6) * unit(rng),
                            lo.z - 3 + (hi.z - lo.z + 6) * unit(rng)});
    // Up to 1.2 lengths, so about one distance in six lies beyond the end of the path.
    slot->distances.push_back(1.2f * slot->path.Length() * unit(rng));
    // Doubled below, each component spans -1 to 1.
    const Vector3 offset{unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f};
    slot->nearPoints.push_back(slot->path.PointAtDistance(slot->path.Length() * unit(rng)) + offset * 2.0f);
  }
  return *slot;
}

/// Point at distance by walking the cumulative lengths from the start: the baseline.
Vector3 PointAtDistanceScan(const VertexPath& path, float distance) {
  const float d = path.WrapDistance(distance, EndOfPathInstruction::Loop);
  const std::vector<float>& cumulative = path.CumulativeLengths();
  // Finds the segment holding d; needs at least two cumulative entries. Stopping at the last
  // segment keeps i + 1 in range even when d equals the full length. With lengths {0, 2, 5} and d
  // = 3, i becomes 1 and t is (3 - 2) / 3.
  size_t i = 0;
  while (i + 2 < cumulative.size() && cumulative[i + 1] <= d) ++i;
  // Coinciding vertices give a zero span; t = 0 then avoids the division.
  const float span = cumulative[i + 1] - cumulative[i];
  const float t = span > 0.0f ? (d - cumulative[i]) / span : 0.0f;
  return Vector3::LerpUnclamped(path.Vertices()[i], path.Vertices()[i + 1], t);
}

template <typename Query>
void RunQueries(benchmark::State& state, Query query) {
  // Fetched before the timed loop, so building the path is not measured.
  const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    // Keeps the compiler from dropping a query whose result is unused.
    benchmark::DoNotOptimize(query(f, i));
    i = (i + 1) % kQueries;
  }
  state.counters["vertices"] = f.path.NumVertices();
  state.SetItemsProcessed(state.iterations());
}

void BM_PointAtDistance(benchmark::State& state) {
  RunQueries(state, [](const Fixture& f, size_t i) { return f.path.PointAtDistance(f.distances[i]); });
}
void BM_PointAtDistanceScan(benchmark::State& state) {
  RunQueries(state, [](const Fixture& f, size_t i) { return PointAtDistanceScan(f.path, f.distances[i]); });
}
void BM_ClosestDistance(benchmark::State& state) {
  RunQueries(state, [](const Fixture& f, size_t i) { return f.path.ClosestDistance(f.points[i]); });
}
void BM_ClosestDistanceLinear(benchmark::State& state) {
  RunQueries(state, [](const Fixture& f, size_t i) { return f.path.ClosestDistanceLinear(f.points[i]); });
}
void BM_ClosestDistanceNear(benchmark::State& state) {
  RunQueries(state, [](const Fixture& f, size_t i) { return f.path.ClosestDistance(f.nearPoints[i]); });
}
void BM_ClosestDistanceNearLinear(benchmark::State& state) {
  RunQueries(state, [](const Fixture& f, size_t i) { return f.path.ClosestDistanceLinear(f.nearPoints[i]); });
}

// Summarise looks results up by name and size, such as BM_PointAtDistance/500, so a renamed
// benchmark or changed size must be changed there too.
BENCHMARK(BM_PointAtDistance)->Arg(500)->Arg(2000);
BENCHMARK(BM_PointAtDistanceScan)->Arg(500)->Arg(2000);
BENCHMARK(BM_ClosestDistance)->Arg(500)->Arg(2000);
BENCHMARK(BM_ClosestDistanceLinear)->Arg(500)->Arg(2000);
BENCHMARK(BM_ClosestDistanceNear)->Arg(500)->Arg(2000);
BENCHMARK(BM_ClosestDistanceNearLinear)->Arg(500)->Arg(2000);

/// The console table, plus the nanoseconds per query of every run for the ratios.
class SpeedUpReporter : public FormatReporter {
 protected:
  void Observe(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Skips aggregates such as means, and failed runs. A repeated name overwrites the earlier
      // figure.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime() * Nanoseconds(run.time_unit);
      }
    }
  }

  void Summarise(std::FILE* out) override {
    std::fprintf(out, "\n%-24s %8s %12s %12s %9s\n", "query", "vertices", "ns (fast)", "ns (scan)", "speed-up");
    const char* pairs[][3] = {{"point at distance", "BM_PointAtDistance", "BM_PointAtDistanceScan"},
                              {"closest distance", "BM_ClosestDistance", "BM_ClosestDistanceLinear"},
                              {"closest distance, near", "BM_ClosestDistanceNear", "BM_ClosestDistanceNearLinear"}};
    for (const auto& pair : pairs) {
      for (int vertices : {500, 2000}) {
        const std::string suffix = '/' + std::to_string(vertices);
        auto fast = nanoseconds_.find(pair[1] + suffix), scan = nanoseconds_.find(pair[2] + suffix);
        // A benchmark left out by a filter has no entry, so its row is skipped.
        if (fast == nanoseconds_.end() || scan == nanoseconds_.end()) continue;
        // Scan time over fast time: 1500 ns against 100 ns prints 15.0x, and below 1 the scan was
        // quicker.
        std::fprintf(out, "%-24s %8d %12.1f %12.1f %8.1fx\n", pair[0], vertices, fast->second, scan->second,
                     scan->second / fast->second);
      }
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterPlatformPathTypes();
  SpeedUpReporter reporter;
  return RunWithRatios(argc, argv, reporter);
}
