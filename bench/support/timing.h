// The benchmarks' one way of timing: wall-clock milliseconds of a piece of work, and the median
// of repeated runs, so that every benchmark's figures are measured and reported alike.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tarvin::bench {

using Stopwatch = std::chrono::steady_clock;

inline double MillisecondsSince(Stopwatch::time_point start) {
  return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

template <typename Work>
double Milliseconds(Work&& work) {
  const auto start = Stopwatch::now();
  work();
  return MillisecondsSince(start);
}

// The middle value; the rounds are odd in number, so it is one that was measured.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Work>
double MedianMilliseconds(int rounds, Work&& work) {
  std::vector<double> spent;
  for (int round = 0; round < rounds; ++round) spent.push_back(Milliseconds(work));
  return Median(spent);
}

// The median over `rounds` rounds of the time per call, in microseconds, each round timing
// `calls` calls together: one call is too short for the clock.
template <typename Work>
double MedianMicrosecondsPerCall(int rounds, int calls, Work&& work) {
  std::vector<double> perCall;
  for (int round = 0; round < rounds; ++round) {
    perCall.push_back(1000.0 * Milliseconds([&] {
                        for (int i = 0; i < calls; ++i) work();
                      }) /
                      calls);
  }
  return Median(perCall);
}

// Runs a shell command, such as tarvin-cli writing a year; a failure is told on standard error
// and leaves the figure standing, so that it is seen beside the figures.
inline void RunCommand(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

}  // namespace tarvin::bench
