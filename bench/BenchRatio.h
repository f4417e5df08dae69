#pragma once
// Ratios between runs of one benchmark program: the machine is shared and noisy, so figures
// are reported against a baseline measured in the same process. Register pairs with
// RatioReporter::Compare(name, baseline) before running; the ratios of CPU time per
// iteration are printed after the console table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void Compare(std::string name, std::string baseline) { pairs_.emplace_back(std::move(name), std::move(baseline)); }
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        cpu_[r.benchmark_name()] = r.cpu_accumulated_time / double(r.iterations);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, base] : pairs_) {
      auto a = cpu_.find(name), b = cpu_.find(base);
      if (a == cpu_.end() || b == cpu_.end() || b->second <= 0) continue;
      std::printf("ratio %-40s / %-40s = %.3f\n", name.c_str(), base.c_str(), a->second / b->second);
    }
    std::fflush(stdout);
  }
  /// CPU seconds per iteration of a finished run, or 0.
  double CpuPerIteration(const std::string& name) const {
    auto it = cpu_.find(name);
    return it == cpu_.end() ? 0.0 : it->second;
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> cpu_;
};

/// Runs the benchmarks with the ratio reporter; the program's main.
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
