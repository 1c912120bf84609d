#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/system/result.h"

namespace quorvel::cli {

// The command line of `quorvel-cli --merge N LIST OUTPUT...`: the number of
// nodes of the split search, its list of passwords (or `-` for standard
// input) and the nodes' outputs.
struct MergeRequest {
    std::uint32_t nodes = 0;
    std::string list;
    bool readStandardInput = false;
    std::vector<std::string> outputs;
    bool quiet = false;
};

// The request once the whole command line is read: a list and at least one output.
Result<MergeRequest> finishedMergeRequest(MergeRequest request);

}  // namespace quorvel::cli
