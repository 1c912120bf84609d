// The settings options as a user clicks them: each stores the value it shows,
// and a generation then gives exactly the engine's text for the settings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/clipboard_sentinel.h"
#include "tests/ui/main_dialog/settings_option_table.h"
#include "tests/ui/quorvel/engine_text.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"

using namespace quorvel::engine;

namespace {

// Fails naming every option whose check mark is not as expected.
void expectCheckedExactly(const Quorvel& quorvel, const std::set<int>& checked) {
    for (const SettingsOption& option : SettingsOptions) {
        EXPECT_EQ(drive::isChecked(quorvel.control(option.id)), checked.contains(option.id))
            << "option " << option.id << " \"" << drive::windowText(quorvel.control(option.id)) << "\"";
    }
}

TEST(StartState, NothingIsCheckedAndAGenerationUsesTheStartValues) {
    Quorvel quorvel;
    expectCheckedExactly(quorvel, {});
    EXPECT_FALSE(drive::isChecked(quorvel.control(IDC_AUTO_COPY)));
    EXPECT_FALSE(drive::isChecked(quorvel.control(IDC_BIG_SCREEN)));
    EXPECT_EQ(quorvel.resultText(), "");
    EXPECT_EQ(drive::focusedWindow(quorvel.dialog), quorvel.control(IDC_GENERATE));
    drive::setClipboardText(ClipboardSentinel);

    const drive::TickSpan span = quorvel.generate();

    const std::string shown = quorvel.resultText();
    EXPECT_TRUE(isEngineTextWithin(shown, StartSettings, span));
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_EQ(drive::clipboardText(), ClipboardSentinel);
    EXPECT_TRUE(quorvel.bigScreens().empty());
}

struct SettingGroup {
    const char* name;
    Setting setting;
};

void PrintTo(const SettingGroup& group, std::ostream* out) {
    *out << group.name;
}

class SettingsGroup : public testing::TestWithParam<SettingGroup> {};

// Walks the group from its last option round to the last again, so that every
// option, the one of the start value too, is clicked while another one holds.
// The other settings keep their start values throughout.
TEST_P(SettingsGroup, EachOptionStoresItsValueAndUnchecksTheOthersOfItsGroup) {
    const std::vector<SettingsOption> options = optionsOf(GetParam().setting);
    std::vector<SettingsOption> clicks{options.back()};
    clicks.insert(clicks.end(), options.begin(), options.end());
    Quorvel quorvel;

    for (const SettingsOption& option : clicks) {
        HWND button = quorvel.control(option.id);
        const std::string label = drive::windowText(button);
        SCOPED_TRACE("option " + std::to_string(option.id) + " \"" + label + "\"");
        if (option.setting == Setting::Length || option.setting == Setting::Quantity) {
            EXPECT_EQ(std::stoi(label), option.value);
        }

        drive::click(button);
        expectCheckedExactly(quorvel, {option.id});
        const drive::TickSpan span = quorvel.generate();

        EXPECT_TRUE(isEngineTextWithin(quorvel.resultText(), afterClick(StartSettings, option), span));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, SettingsGroup,
                         testing::Values(SettingGroup{"Method", Setting::Method}, SettingGroup{"Mode", Setting::Mode},
                                         SettingGroup{"Keys", Setting::Keys}, SettingGroup{"Case", Setting::Case},
                                         SettingGroup{"Length", Setting::Length},
                                         SettingGroup{"Quantity", Setting::Quantity}),
                         RowName());

// One option of each group: every composer of both modes, both methods in
// each mode, and the longest and largest generations.
struct Combination {
    int method;
    int mode;
    int keys;
    int caseOption;
    int length;
    int quantity;
};

const Combination Combinations[] = {
    {IDC_METHOD_LCG, IDC_MODE_SIMPLE, IDC_KEYS_NUMBERS, IDC_CASE_SENSITIVE, IDC_LENGTH_34, IDC_QUANTITY_60},
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_SIMPLE, IDC_KEYS_NUMBERS, IDC_CASE_NOT_SENSITIVE, IDC_LENGTH_4, IDC_QUANTITY_2},
    {IDC_METHOD_LCG, IDC_MODE_SIMPLE, IDC_KEYS_LETTERS, IDC_CASE_NOT_SENSITIVE, IDC_LENGTH_5, IDC_QUANTITY_3},
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_SIMPLE, IDC_KEYS_LETTERS, IDC_CASE_SENSITIVE, IDC_LENGTH_30, IDC_QUANTITY_56},
    {IDC_METHOD_LCG, IDC_MODE_SIMPLE, IDC_KEYS_NUMBERS_LETTERS, IDC_CASE_NOT_SENSITIVE, IDC_LENGTH_9, IDC_QUANTITY_10},
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_SIMPLE, IDC_KEYS_NUMBERS_LETTERS, IDC_CASE_SENSITIVE, IDC_LENGTH_20,
     IDC_QUANTITY_42},
    {IDC_METHOD_LCG, IDC_MODE_SIMPLE, IDC_KEYS_ALL, IDC_CASE_NOT_SENSITIVE, IDC_LENGTH_12, IDC_QUANTITY_46},
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_SIMPLE, IDC_KEYS_ALL, IDC_CASE_SENSITIVE, IDC_LENGTH_17, IDC_QUANTITY_8},
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_ADVANCED, IDC_KEYS_NUMBERS, IDC_CASE_SENSITIVE, IDC_LENGTH_34, IDC_QUANTITY_60},
    {IDC_METHOD_LCG, IDC_MODE_ADVANCED, IDC_KEYS_LETTERS, IDC_CASE_NOT_SENSITIVE, IDC_LENGTH_6, IDC_QUANTITY_4},
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_ADVANCED, IDC_KEYS_LETTERS, IDC_CASE_SENSITIVE, IDC_LENGTH_19, IDC_QUANTITY_30},
    {IDC_METHOD_LCG, IDC_MODE_ADVANCED, IDC_KEYS_NUMBERS_LETTERS, IDC_CASE_SENSITIVE, IDC_LENGTH_11, IDC_QUANTITY_24},
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_ADVANCED, IDC_KEYS_ALL, IDC_CASE_NOT_SENSITIVE, IDC_LENGTH_16, IDC_QUANTITY_54},
    {IDC_METHOD_LCG, IDC_MODE_ADVANCED, IDC_KEYS_ALL, IDC_CASE_SENSITIVE, IDC_LENGTH_34, IDC_QUANTITY_36},
};

// In one run, one combination after the other. Clicking the checked options
// a second time changes neither a check mark nor the passwords' settings.
TEST(SettingsCombinations, GiveTheEnginesTextAndSurviveASecondClick) {
    Quorvel quorvel;
    for (const Combination& combination : Combinations) {
        const std::set<int> clicked = {combination.method, combination.mode,   combination.keys,
                                       combination.caseOption, combination.length, combination.quantity};
        GeneratorSettings expected = StartSettings;
        testing::Message trace;
        trace << "options";
        for (int id : clicked) {
            expected = afterClick(expected, optionWithId(id));
            trace << ' ' << id;
        }
        SCOPED_TRACE(trace);

        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(testing::Message() << "click " << round);
            for (int id : clicked) {
                drive::click(quorvel.control(id));
            }
            expectCheckedExactly(quorvel, clicked);
            const drive::TickSpan span = quorvel.generate();
            EXPECT_TRUE(isEngineTextWithin(quorvel.resultText(), expected, span));
        }
    }
}

}  // namespace
