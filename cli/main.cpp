#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/find_command.h"
#include "cli/generate_command.h"
#include "cli/merge_command.h"
#include "cli/system/process.h"

int main(int argc, char** argv) {
    using namespace quorvel::cli;
    prepareProcess();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    switch (commandOf(arguments)) {
    case Command::Find:
        return runFindCommand(arguments);
    case Command::Merge:
        return runMergeCommand(arguments);
    case Command::Generate:
        break;
    }
    return runGenerateCommand(arguments);
}
