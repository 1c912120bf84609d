/*
 * Clicks a choice's options in the main dialog, generates, and keeps the choice's settings
 * together with the tick span of that generation, so that a text can be compared with what the
 * engine makes of them.
 */
#include "tests/ui/save_print_help/generation.h"

#include "resources/resource_ids.h"
#include "tests/ui/quorvel/engine_text.h"

Generation chooseAndGenerate(const Quorvel& quorvel, const SettingsChoice& choice, std::source_location where) {
    for (int option : choice.options) {
        drive::click(quorvel.control(option, where), where);
    }
    return {choice.settings, quorvel.generate(where)};
}

BigScreenGeneration generateIntoBigScreen(const Quorvel& quorvel, const SettingsChoice& choice,
                                          std::source_location where) {
    // The big-screen option has to be set before generating, since the window waited for below
    // comes from that generation.
    drive::click(quorvel.control(IDC_BIG_SCREEN, where), where);
    const Generation generation = chooseAndGenerate(quorvel, choice, where);
    return {generation, bigScreenEdit(quorvel.waitForBigScreen(where), where)};
}

testing::AssertionResult isOutputOf(const std::string& text, const Generation& generation) {
    return isEngineTextWithin(text, generation.settings, generation.span);
}
