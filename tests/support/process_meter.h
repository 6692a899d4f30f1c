// What a benchmark measures of another process it started: the CPU time of
// all its threads and its resident memory. Medians of alternating runs
// keep the figures steady on a machine that other work shares.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// CPU seconds used so far by every thread of the process; -1 when it cannot
// be read.
inline double ProcessCpuSeconds(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// The process's resident memory in MiB; 0 when it cannot be read.
inline double ResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
