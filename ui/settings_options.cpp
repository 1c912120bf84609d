#include "ui/settings_options.h"

#include <cstdint>

#include "resources/resource_ids.h"
#include "ui/program_state.h"

using namespace quorvel::engine;

namespace {

// Names the target field of a row. A new setting needs an enumerator here, a case in store and its
// rows in the table.
enum class SettingField { Method, Mode, KeySet, CaseOption, Length, Quantity };

// One integer type carries both enum codes and plain numbers, which lets all options share one
// table. The number is written out in each row because it does not follow a regular step: lengths
// go from 20 to 30 and then 34, and quantities skip 26 and 44.
struct SettingsOption {
    WORD id;
    SettingField field;
    std::int32_t value;
};

// Each option stores the number or code it shows.
constexpr SettingsOption SettingsOptions[] = {
    {IDC_METHOD_LCG, SettingField::Method, codeOf(RandomMethod::Lcg)},
    {IDC_METHOD_BIT_SHIFT, SettingField::Method, codeOf(RandomMethod::BitShift)},
    {IDC_MODE_SIMPLE, SettingField::Mode, codeOf(GenerationMode::Simple)},
    {IDC_MODE_ADVANCED, SettingField::Mode, codeOf(GenerationMode::Advanced)},
    {IDC_KEYS_ALL, SettingField::KeySet, codeOf(KeySet::AllKeyboard)},
    {IDC_KEYS_NUMBERS, SettingField::KeySet, codeOf(KeySet::NumbersOnly)},
    {IDC_KEYS_LETTERS, SettingField::KeySet, codeOf(KeySet::LettersOnly)},
    {IDC_KEYS_NUMBERS_LETTERS, SettingField::KeySet, codeOf(KeySet::NumbersAndLetters)},
    {IDC_CASE_SENSITIVE, SettingField::CaseOption, codeOf(CaseOption::CaseSensitive)},
    {IDC_CASE_NOT_SENSITIVE, SettingField::CaseOption, codeOf(CaseOption::NotCaseSensitive)},

    {IDC_LENGTH_4, SettingField::Length, 4},
    {IDC_LENGTH_5, SettingField::Length, 5},
    {IDC_LENGTH_6, SettingField::Length, 6},
    {IDC_LENGTH_7, SettingField::Length, 7},
    {IDC_LENGTH_8, SettingField::Length, 8},
    {IDC_LENGTH_9, SettingField::Length, 9},
    {IDC_LENGTH_10, SettingField::Length, 10},
    {IDC_LENGTH_11, SettingField::Length, 11},
    {IDC_LENGTH_12, SettingField::Length, 12},
    {IDC_LENGTH_13, SettingField::Length, 13},
    {IDC_LENGTH_14, SettingField::Length, 14},
    {IDC_LENGTH_15, SettingField::Length, 15},
    {IDC_LENGTH_16, SettingField::Length, 16},
    {IDC_LENGTH_17, SettingField::Length, 17},
    {IDC_LENGTH_18, SettingField::Length, 18},
    {IDC_LENGTH_19, SettingField::Length, 19},
    {IDC_LENGTH_20, SettingField::Length, 20},
    {IDC_LENGTH_30, SettingField::Length, 30},
    {IDC_LENGTH_34, SettingField::Length, 34},

    {IDC_QUANTITY_2, SettingField::Quantity, 2},
    {IDC_QUANTITY_3, SettingField::Quantity, 3},
    {IDC_QUANTITY_4, SettingField::Quantity, 4},
    {IDC_QUANTITY_6, SettingField::Quantity, 6},
    {IDC_QUANTITY_8, SettingField::Quantity, 8},
    {IDC_QUANTITY_10, SettingField::Quantity, 10},
    {IDC_QUANTITY_12, SettingField::Quantity, 12},
    {IDC_QUANTITY_14, SettingField::Quantity, 14},
    {IDC_QUANTITY_16, SettingField::Quantity, 16},
    {IDC_QUANTITY_18, SettingField::Quantity, 18},
    {IDC_QUANTITY_20, SettingField::Quantity, 20},
    {IDC_QUANTITY_22, SettingField::Quantity, 22},
    {IDC_QUANTITY_24, SettingField::Quantity, 24},
    {IDC_QUANTITY_28, SettingField::Quantity, 28},
    {IDC_QUANTITY_30, SettingField::Quantity, 30},
    {IDC_QUANTITY_32, SettingField::Quantity, 32},
    {IDC_QUANTITY_34, SettingField::Quantity, 34},
    {IDC_QUANTITY_36, SettingField::Quantity, 36},
    {IDC_QUANTITY_38, SettingField::Quantity, 38},
    {IDC_QUANTITY_40, SettingField::Quantity, 40},
    {IDC_QUANTITY_42, SettingField::Quantity, 42},
    {IDC_QUANTITY_46, SettingField::Quantity, 46},
    {IDC_QUANTITY_50, SettingField::Quantity, 50},
    {IDC_QUANTITY_54, SettingField::Quantity, 54},
    {IDC_QUANTITY_56, SettingField::Quantity, 56},
    {IDC_QUANTITY_60, SettingField::Quantity, 60},
};

// Converts the value back to the type of its field. The value is not checked, so the casts rely on
// each row pairing a field with a code from that field's own enum; a KeySet code in a Mode row
// would compile and be stored as a mode.
void store(SettingField field, std::int32_t value) {
    GeneratorSettings& settings = generatorSettings;
    switch (field) {
    case SettingField::Method: settings.method = static_cast<RandomMethod>(value); break;
    case SettingField::Mode: settings.mode = static_cast<GenerationMode>(value); break;
    case SettingField::KeySet: settings.keySet = static_cast<KeySet>(value); break;
    case SettingField::CaseOption: settings.caseOption = static_cast<CaseOption>(value); break;
    case SettingField::Length: settings.length = value; break;
    case SettingField::Quantity: settings.quantity = value; break;
    }
}

}  // namespace

// The search stops at the first match, so a second row with the same id would never be reached.
// The whole command word is compared, notification code included, so a row matches only when that
// code is zero, as it is for a button click. A command without a row falls out of the loop and
// changes nothing.
void storeSettingsOption(WPARAM command) {
    for (const SettingsOption& option : SettingsOptions) {
        if (command == option.id) {
            store(option.field, option.value);
            return;
        }
    }
}
