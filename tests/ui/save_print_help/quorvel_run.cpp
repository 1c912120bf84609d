/*
 * Starts the program, drives its dialog and works out what it should have shown. A generation
 * records the ticks around the click; the engine, called from the test itself, then makes the text
 * for each tick in that span, and the program's text has to equal one of them.
 */
#include "quorvel_run.h"

#include <algorithm>

#include "generator.h"
#include "output_text.h"
#include "resource_ids.h"

namespace {

constexpr const char* QuorvelPath = QUORVEL_PATH;

HWND waitForMainDialog(const drive::Program& program, std::source_location where) {
    return drive::waitForWindow(
        {.caption = MainDialogCaption, .className = drive::DialogClass, .processId = program.id()},
        drive::DefaultTimeout, where);
}

}  // namespace

Quorvel::Quorvel(const std::string& workingDirectory, std::source_location where)
    : program(QuorvelPath, "", workingDirectory, where), dialog(waitForMainDialog(program, where)) {}

HWND Quorvel::control(int id, std::source_location where) const {
    return drive::control(dialog, id, where);
}

HWND Quorvel::resultEdit(std::source_location where) const {
    return control(IDC_RESULT_EDIT, where);
}

Generation Quorvel::generate(const SettingsChoice& choice, std::source_location where) const {
    for (int option : choice.options) {
        drive::click(control(option, where), where);
    }
    // Looked up before the ticks are taken, so that the search does not widen the span and add
    // candidate texts.
    HWND button = control(IDC_GENERATE, where);
    return {choice.settings, drive::ticksAround([&] { drive::click(button, where); })};
}

BigScreenGeneration Quorvel::generateIntoBigScreen(const SettingsChoice& choice, std::source_location where) const {
    drive::click(control(IDC_BIG_SCREEN, where), where);
    const Generation generation = generate(choice, where);
    HWND bigScreen =
        drive::waitForWindow({.caption = BigScreenCaption, .className = BigScreenClass, .processId = program.id()},
                             drive::DefaultTimeout, where);
    return {generation, drive::control(bigScreen, IDC_BIG_SCREEN_EDIT, where)};
}

void Quorvel::waitUntilIdle(std::source_location where) const {
    // The message asks for nothing, but a sent message returns only once the dialog's thread has
    // handled it, so a handler that was keeping that thread busy is done by then.
    drive::send(dialog, WM_NULL, 0, 0, where);
}

std::string engineText(const GeneratorSettings& settings, DWORD tick) {
    generatePasswords(settings, tick);
    // Returned as a string of its own, so the next call's output does not change the texts already
    // collected.
    return OutputText;
}

std::vector<std::string> possibleOutputs(const Generation& generation) {
    std::vector<std::string> texts;
    // Also across the tick count's wrap.
    for (DWORD tick = generation.span.before;; ++tick) {
        texts.push_back(engineText(generation.settings, tick));
        // Tested after the text is added and for equality, not order: a span from 0xFFFFFFFE to 1
        // gives four texts, and one with equal ends gives one, so the list is not empty.
        if (tick == generation.span.after) {
            return texts;
        }
    }
}

testing::AssertionResult isOutputOf(const std::string& text, const Generation& generation) {
    const std::vector<std::string> texts = possibleOutputs(generation);
    if (std::find(texts.begin(), texts.end(), text) != texts.end()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "\"" << text << "\" is not the engine's text at any tick from "
                                       << generation.span.before << " to " << generation.span.after << "; at "
                                       << generation.span.before << " it is \"" << texts.front() << "\"";
}
