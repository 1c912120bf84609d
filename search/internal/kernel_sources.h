#pragma once

// Everything that the kernels' loops (side_by_side.inc, the batch steps,
// segment_stretches.inc, advanced_kernel.inc, simple_kernel.inc) use, which each kernel set's file (kernels.h) includes before it compiles
// them inside its own namespace: there nothing is included, and what these
// headers define is compiled for any x86-64 processor, whichever set calls it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/composer_variants.h"
#include "engine/settings.h"
#include "engine/simple_composer.h"
#include "search/internal/advanced_kernel.h"
#include "search/internal/batched_composers.h"
#include "search/internal/batched_draws.h"
#include "search/internal/fraction_ranks.h"
#include "search/internal/kernels.h"
#include "search/internal/prefix_table.h"
#include "search/internal/state_order.h"
#include "search/internal/simple_kernel.h"
#include "search/internal/steps_back.h"
#include "search/internal/wanted_passwords.h"
#include "search/internal/window_character_table.h"
#include "search/internal/window_runs.h"
