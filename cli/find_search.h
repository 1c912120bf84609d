#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "cli/find_plan.h"

// Runs work(0) ... work(count - 1) on all cores, each index once.
void onAllCores(std::size_t count, const std::function<void(std::size_t)>& work);

// Told now and then, on the calling thread, how many pieces of the search are done.
using ProgressReport = std::function<void(std::size_t done, std::size_t total)>;

// Searches every state of every sweep of the plan on all cores; for each sweep
// its matches, sorted by wanted password, then start state.
std::vector<std::vector<StartMatch>> searchPlan(const FindPlan& plan, const ProgressReport& report = {});
