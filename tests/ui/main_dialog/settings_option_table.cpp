#include "tests/ui/main_dialog/settings_option_table.h"

#include <stdexcept>
#include <string>

#include "resources/resource_ids.h"

using namespace quorvel::engine;

// Transcribed from the dialog's design, not from the program's own table.
const std::vector<SettingsOption> SettingsOptions = {
    {IDC_METHOD_LCG, Setting::Method, 51},
    {IDC_METHOD_BIT_SHIFT, Setting::Method, 52},
    {IDC_MODE_SIMPLE, Setting::Mode, 31},
    {IDC_MODE_ADVANCED, Setting::Mode, 32},
    {IDC_KEYS_ALL, Setting::Keys, 41},
    {IDC_KEYS_NUMBERS, Setting::Keys, 42},
    {IDC_KEYS_LETTERS, Setting::Keys, 43},
    {IDC_KEYS_NUMBERS_LETTERS, Setting::Keys, 44},
    {IDC_CASE_SENSITIVE, Setting::Case, 7},
    {IDC_CASE_NOT_SENSITIVE, Setting::Case, 8},
    {IDC_LENGTH_4, Setting::Length, 4},
    {IDC_LENGTH_5, Setting::Length, 5},
    {IDC_LENGTH_6, Setting::Length, 6},
    {IDC_LENGTH_7, Setting::Length, 7},
    {IDC_LENGTH_8, Setting::Length, 8},
    {IDC_LENGTH_9, Setting::Length, 9},
    {IDC_LENGTH_10, Setting::Length, 10},
    {IDC_LENGTH_11, Setting::Length, 11},
    {IDC_LENGTH_12, Setting::Length, 12},
    {IDC_LENGTH_13, Setting::Length, 13},
    {IDC_LENGTH_14, Setting::Length, 14},
    {IDC_LENGTH_15, Setting::Length, 15},
    {IDC_LENGTH_16, Setting::Length, 16},
    {IDC_LENGTH_17, Setting::Length, 17},
    {IDC_LENGTH_18, Setting::Length, 18},
    {IDC_LENGTH_19, Setting::Length, 19},
    {IDC_LENGTH_20, Setting::Length, 20},
    {IDC_LENGTH_30, Setting::Length, 30},
    {IDC_LENGTH_34, Setting::Length, 34},
    {IDC_QUANTITY_2, Setting::Quantity, 2},
    {IDC_QUANTITY_3, Setting::Quantity, 3},
    {IDC_QUANTITY_4, Setting::Quantity, 4},
    {IDC_QUANTITY_6, Setting::Quantity, 6},
    {IDC_QUANTITY_8, Setting::Quantity, 8},
    {IDC_QUANTITY_10, Setting::Quantity, 10},
    {IDC_QUANTITY_12, Setting::Quantity, 12},
    {IDC_QUANTITY_14, Setting::Quantity, 14},
    {IDC_QUANTITY_16, Setting::Quantity, 16},
    {IDC_QUANTITY_18, Setting::Quantity, 18},
    {IDC_QUANTITY_20, Setting::Quantity, 20},
    {IDC_QUANTITY_22, Setting::Quantity, 22},
    {IDC_QUANTITY_24, Setting::Quantity, 24},
    {IDC_QUANTITY_28, Setting::Quantity, 28},
    {IDC_QUANTITY_30, Setting::Quantity, 30},
    {IDC_QUANTITY_32, Setting::Quantity, 32},
    {IDC_QUANTITY_34, Setting::Quantity, 34},
    {IDC_QUANTITY_36, Setting::Quantity, 36},
    {IDC_QUANTITY_38, Setting::Quantity, 38},
    {IDC_QUANTITY_40, Setting::Quantity, 40},
    {IDC_QUANTITY_42, Setting::Quantity, 42},
    {IDC_QUANTITY_46, Setting::Quantity, 46},
    {IDC_QUANTITY_50, Setting::Quantity, 50},
    {IDC_QUANTITY_54, Setting::Quantity, 54},
    {IDC_QUANTITY_56, Setting::Quantity, 56},
    {IDC_QUANTITY_60, Setting::Quantity, 60},
};

// Searches from the front, so ids must be unique for each row to be reachable. The reference
// points into the constant table and stays valid while the tests run.
const SettingsOption& optionWithId(int id) {
    for (const SettingsOption& option : SettingsOptions) {
        if (option.id == id) {
            return option;
        }
    }
    // An unknown id throws, so a mistyped row in a test can't pass as some other option.
    throw std::invalid_argument("no settings option " + std::to_string(id));
}

// Copies the matching rows in table order: Setting::Case gives the rows with 7 and then 8. A
// setting without rows would give an empty vector, on which a caller must not use back().
std::vector<SettingsOption> optionsOf(Setting setting) {
    std::vector<SettingsOption> options;
    for (const SettingsOption& option : SettingsOptions) {
        if (option.setting == setting) {
            options.push_back(option);
        }
    }
    return options;
}

// Works on its own copy and replaces one field, so calls can be chained: a length row of 34
// followed by a quantity row of 60 gives both values and leaves the other fields as they were. A
// later row of the same setting replaces the earlier one.
GeneratorSettings afterClick(GeneratorSettings settings, const SettingsOption& option) {
    switch (option.setting) {
    // The cast checks nothing, so the codes in the table have to equal the numeric values of the
    // engine's enums; the same holds for the next three cases.
    case Setting::Method: settings.method = static_cast<RandomMethod>(option.value); break;
    case Setting::Mode: settings.mode = static_cast<GenerationMode>(option.value); break;
    case Setting::Keys: settings.keySet = static_cast<KeySet>(option.value); break;
    case Setting::Case: settings.caseOption = static_cast<CaseOption>(option.value); break;
    case Setting::Length: settings.length = option.value; break;
    case Setting::Quantity: settings.quantity = option.value; break;
    }
    return settings;
}
