// Runs independent jobs on all cores. Each job writes its own file, so the
// order they finish in does not change any output byte.
#pragma once

#include <functional>
#include <vector>

// Returns true when every job returned true.
bool runJobs(const std::vector<std::function<bool()>>& jobs);
