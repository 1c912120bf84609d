#include "save_dialog.h"

#include "resource_ids.h"

HWND openSaveDialog(const Quorvel& quorvel, std::source_location where) {
    drive::postCommand(quorvel.dialog, IDM_SAVE, where);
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

void waitUntilSaved(const Quorvel& quorvel, HWND saveDialog, std::source_location where) {
    drive::waitUntilGone(saveDialog, drive::DefaultTimeout, where);
    quorvel.waitUntilIdle(where);
}

void saveAs(const Quorvel& quorvel, const std::string& path, std::source_location where) {
    HWND saveDialog = openSaveDialog(quorvel, where);
    chooseFileName(saveDialog, path, where);
    waitUntilSaved(quorvel, saveDialog, where);
}
