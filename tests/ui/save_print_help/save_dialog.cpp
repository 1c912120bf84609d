#include "tests/ui/save_print_help/save_dialog.h"

#include "resources/resource_ids.h"
#include "tests/ui/save_print_help/settings_choices.h"
#include "tests/ui/save_print_help/work_folder.h"

HWND openSaveDialog(const Quorvel& quorvel, std::source_location where) {
    drive::postCommand(quorvel.dialog, IDM_SAVE, where);
    return waitForSaveDialog(quorvel, where);
}

HWND waitForSaveDialog(const Quorvel& quorvel, std::source_location where) {
    return drive::waitForWindow({.caption = SaveDialogTitle,
                                 .className = drive::DialogClass,
                                 .processId = quorvel.program.id(),
                                 .owner = quorvel.dialog},
                                drive::DefaultTimeout, where);
}

std::string offeredFileName(HWND saveDialog, std::source_location where) {
    return drive::windowText(drive::control(saveDialog, FileNameBox, where), where);
}

void chooseFileName(HWND saveDialog, const std::string& name, std::source_location where) {
    drive::setWindowText(drive::control(saveDialog, FileNameBox, where), name, where);
    drive::answer(saveDialog, IDOK, where);
}

void waitForSavedOutput(const std::string& path, const Generation& generation, std::source_location where) {
    waitForFileContent(
        path, [&](const std::string& text) { return static_cast<bool>(isOutputOf(text, generation)); },
        "the passwords of the generation", where);
}

// Answers no overwrite question, so `path` has to be a name that no file in the folder has yet.
void saveAs(const Quorvel& quorvel, const std::string& path, const Generation& generation,
            std::source_location where) {
    chooseFileName(openSaveDialog(quorvel, where), path, where);
    waitForSavedOutput(path, generation, where);
}

Generation saveOver(const Quorvel& quorvel, const std::string& path, std::source_location where) {
    const Generation generation = chooseAndGenerate(quorvel, ThreeOf8Letters, where);
    HWND saveDialog = openSaveDialog(quorvel, where);
    chooseFileName(saveDialog, path, where);
    drive::answer(drive::waitForOwnedDialog(saveDialog, drive::DefaultTimeout, where), IDYES, where);
    waitForSavedOutput(path, generation, where);
    return generation;
}
