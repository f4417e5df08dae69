#pragma once
// The reporters of the benchmark programs. FormatReporter shows what --benchmark_format asks
// for (the console table, JSON or CSV) and lets a program add its own lines: they follow the
// console table on standard output, and go to standard error with JSON or CSV, so that standard
// output stays that format's alone and a reader of Google Benchmark's JSON reads every program.
//
// Ratios between runs of one program: the machine is shared and noisy, so figures are reported
// against a baseline measured in the same process. Register pairs with
// RatioReporter::Compare(name, baseline) before running; the ratios of CPU time per iteration
// are printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FormatReporter : public benchmark::BenchmarkReporter {
 public:
  /// `console`: the console table's options when the console format is asked for.
  explicit FormatReporter(benchmark::ConsoleReporter::OutputOptions console = benchmark::ConsoleReporter::OO_Defaults)
      : consoleOptions_(console) {}

  bool ReportContext(const Context& context) override {
    // Chosen here, not at construction: the flags are read by benchmark::Initialize.
    BenchmarkReporter* asked = benchmark::CreateDefaultDisplayReporter();
    if (dynamic_cast<benchmark::ConsoleReporter*>(asked)) {
      console_ = std::make_unique<benchmark::ConsoleReporter>(consoleOptions_);
      shown_ = console_.get();
    } else {
      shown_ = asked;
    }
    return shown_->ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    shown_->ReportRuns(runs);
    Observe(runs);
  }
  void Finalize() override {
    if (!shown_) return;
    shown_->Finalize();
    std::fflush(stdout);
    Summarise(Lines());
    std::fflush(Lines());
  }
  /// Where the program's own lines go: standard output under the console table, else standard
  /// error.
  std::FILE* Lines() const { return console_ ? stdout : stderr; }

  static double Nanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1.0;
    }
  }

 protected:
  /// The runs as they are reported, aggregates of repetitions included.
  virtual void Observe(const std::vector<Run>&) {}
  /// The program's own lines, after every run.
  virtual void Summarise(std::FILE*) {}

 private:
  benchmark::ConsoleReporter::OutputOptions consoleOptions_;
  std::unique_ptr<benchmark::ConsoleReporter> console_;
  BenchmarkReporter* shown_ = nullptr;
};

class RatioReporter : public FormatReporter {
 public:
  void Compare(std::string name, std::string baseline) { pairs_.emplace_back(std::move(name), std::move(baseline)); }
  /// CPU seconds per iteration of a finished run, or 0.
  double CpuPerIteration(const std::string& name) const {
    auto it = cpu_.find(name);
    return it == cpu_.end() ? 0.0 : it->second;
  }

 protected:
  void Observe(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred)
        cpu_[r.benchmark_name()] = r.cpu_accumulated_time / double(r.iterations);
  }
  void Summarise(std::FILE* out) override {
    for (const auto& [name, base] : pairs_) {
      auto a = cpu_.find(name), b = cpu_.find(base);
      if (a == cpu_.end() || b == cpu_.end() || b->second <= 0) continue;
      std::fprintf(out, "ratio %-40s / %-40s = %.3f\n", name.c_str(), base.c_str(), a->second / b->second);
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> cpu_;
};

/// Runs the benchmarks with `reporter`; the program's main.
inline int RunWithRatios(int argc, char** argv, FormatReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
