#include "cli/merge_options.h"

namespace quorvel::cli {

Result<MergeRequest> finishedMergeRequest(MergeRequest request) {
    if (request.list.empty() && !request.readStandardInput) {
        return badInput("--merge needs the list that the nodes searched (or - for standard input), then their "
                        "outputs");
    }
    if (request.outputs.empty()) {
        return badInput("--merge needs the outputs of the nodes after the list");
    }
    return request;
}

}  // namespace quorvel::cli
