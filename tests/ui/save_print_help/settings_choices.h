#pragma once

#include "resources/resource_ids.h"
#include "tests/ui/save_print_help/generation.h"

// Each clicks one option of every group, so it gives the same settings
// whatever was chosen before it in the run.
inline const SettingsChoice TwoOf4Numbers{
    "TwoOf4Numbers",
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_SIMPLE, IDC_KEYS_NUMBERS, IDC_CASE_NOT_SENSITIVE, IDC_LENGTH_4, IDC_QUANTITY_2},
    {quorvel::engine::GenerationMode::Simple, quorvel::engine::KeySet::NumbersOnly, 4,
     quorvel::engine::CaseOption::NotCaseSensitive, 2, quorvel::engine::RandomMethod::BitShift},
};

inline const SettingsChoice ThreeOf8Letters{
    "ThreeOf8Letters",
    {IDC_METHOD_LCG, IDC_MODE_ADVANCED, IDC_KEYS_LETTERS, IDC_CASE_SENSITIVE, IDC_LENGTH_8, IDC_QUANTITY_3},
    {quorvel::engine::GenerationMode::Advanced, quorvel::engine::KeySet::LettersOnly, 8,
     quorvel::engine::CaseOption::CaseSensitive, 3, quorvel::engine::RandomMethod::Lcg},
};

// Wider than the dialog's column on the page (at most some 11 characters fit
// there), and with spaces inside some passwords, where a line must not break.
inline const SettingsChoice TwelveOf16LettersAndSpace{
    "TwelveOf16LettersAndSpace",
    {IDC_METHOD_LCG, IDC_MODE_SIMPLE, IDC_KEYS_LETTERS, IDC_CASE_SENSITIVE, IDC_LENGTH_16, IDC_QUANTITY_12},
    {quorvel::engine::GenerationMode::Simple, quorvel::engine::KeySet::LettersOnly, 16,
     quorvel::engine::CaseOption::CaseSensitive, 12, quorvel::engine::RandomMethod::Lcg},
};

// Passwords wider than the printed text column.
inline const SettingsChoice TwoOf34AllKeyboard{
    "TwoOf34AllKeyboard",
    {IDC_METHOD_LCG, IDC_MODE_ADVANCED, IDC_KEYS_ALL, IDC_CASE_SENSITIVE, IDC_LENGTH_34, IDC_QUANTITY_2},
    {quorvel::engine::GenerationMode::Advanced, quorvel::engine::KeySet::AllKeyboard, 34,
     quorvel::engine::CaseOption::CaseSensitive, 2, quorvel::engine::RandomMethod::Lcg},
};

// The longest text there is: 60 passwords of 34 characters of every kind.
inline const SettingsChoice SixtyOf34AllKeyboard{
    "SixtyOf34AllKeyboard",
    {IDC_METHOD_BIT_SHIFT, IDC_MODE_SIMPLE, IDC_KEYS_ALL, IDC_CASE_SENSITIVE, IDC_LENGTH_34, IDC_QUANTITY_60},
    {quorvel::engine::GenerationMode::Simple, quorvel::engine::KeySet::AllKeyboard, 34,
     quorvel::engine::CaseOption::CaseSensitive, 60, quorvel::engine::RandomMethod::BitShift},
};
