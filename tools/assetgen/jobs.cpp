// A tiny work queue over std::thread.
#include "jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

bool runJobs(const std::vector<std::function<bool()>>& jobs) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  // The thread count is the hardware thread count capped by the number of jobs, and at least 1.
  // That floor covers both an empty job list and a zero from hardware_concurrency.
  unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(jobs.size())));
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < n; ++t)
    workers.emplace_back([&] {
      // Workers claim indices atomically, so each job runs exactly once; a failing job only clears
      // ok and does not stop the others.
      for (size_t i; (i = next++) < jobs.size();)
        if (!jobs[i]()) ok = false;
    });
  for (std::thread& w : workers) w.join();
  return ok;
}
