#pragma once

#include <string>
#include <vector>

#include "cli/find_options.h"
#include "cli/generate_options.h"
#include "cli/merge_options.h"
#include "cli/system/result.h"

namespace quorvel::cli {

// The one reader of both commands' command lines, by the table of options:
// "--name value", "--name=value", a flag alone, -h and -V as their long
// options. Each fails at the first argument that its command does not take,
// with one line naming what is legal.

enum class Command { Generate, Find, Merge };

// --find or --merge anywhere before "--" makes a command line the search's or
// the merge's, whichever comes first.
Command commandOf(const std::vector<std::string>& arguments);

// A command line without --find.
Result<GenerateOptions> parseGenerateCommandLine(const std::vector<std::string>& arguments);

// A command line with --find: options, and the passwords or `-`.
Result<FindRequest> parseFindCommandLine(const std::vector<std::string>& arguments);

// A command line with --merge: its options, the list (or `-`) and the outputs.
Result<MergeRequest> parseMergeCommandLine(const std::vector<std::string>& arguments);

}  // namespace quorvel::cli
