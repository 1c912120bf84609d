// Resource, control and command identifiers, shared by quorvel.rc and the code.
// The resource compiler reads this file too, so it holds #defines only.
#pragma once

// Resources
#define IDD_DIALOG1 1
#define IDM_MENU1 1
#define IDI_ICON1 1
#define IDB_TOOLBAR 199

// Main dialog controls
#define IDC_GENERATE 101
#define IDC_RESULT_EDIT 104
#define IDC_METHOD_GROUP 105
#define IDC_METHOD_LCG 106
#define IDC_METHOD_BIT_SHIFT 107
#define IDC_MODE_GROUP 108
#define IDC_MODE_SIMPLE 109
#define IDC_MODE_ADVANCED 110
#define IDC_KEYS_GROUP 111
#define IDC_KEYS_ALL 112
#define IDC_KEYS_NUMBERS 113
#define IDC_KEYS_LETTERS 114
#define IDC_KEYS_NUMBERS_LETTERS 115
#define IDC_CASE_GROUP 116
#define IDC_CASE_SENSITIVE 117
#define IDC_CASE_NOT_SENSITIVE 118
#define IDC_LENGTH_GROUP 199
#define IDC_GENERATOR_LABEL 198
#define IDC_QUANTITY_GROUP 138
#define IDC_AUTO_COPY 180
#define IDC_BIG_SCREEN 181
#define IDC_TOOLBAR 193

// Length options: 4 to 20 are IDC_LENGTH_4 + (length - 4); 30 and 34 stand apart.
#define IDC_LENGTH_4 120
#define IDC_LENGTH_5 121
#define IDC_LENGTH_6 122
#define IDC_LENGTH_7 123
#define IDC_LENGTH_8 124
#define IDC_LENGTH_9 125
#define IDC_LENGTH_10 126
#define IDC_LENGTH_11 127
#define IDC_LENGTH_12 128
#define IDC_LENGTH_13 129
#define IDC_LENGTH_14 130
#define IDC_LENGTH_15 131
#define IDC_LENGTH_16 132
#define IDC_LENGTH_17 133
#define IDC_LENGTH_18 134
#define IDC_LENGTH_19 135
#define IDC_LENGTH_20 136
#define IDC_LENGTH_30 137
#define IDC_LENGTH_34 119

// Quantity options, in template order (column by column, upper before lower).
#define IDC_QUANTITY_2 139
#define IDC_QUANTITY_3 140
#define IDC_QUANTITY_4 141
#define IDC_QUANTITY_6 142
#define IDC_QUANTITY_8 143
#define IDC_QUANTITY_10 144
#define IDC_QUANTITY_12 145
#define IDC_QUANTITY_14 146
#define IDC_QUANTITY_16 147
#define IDC_QUANTITY_18 148
#define IDC_QUANTITY_20 149
#define IDC_QUANTITY_22 150
#define IDC_QUANTITY_24 151
#define IDC_QUANTITY_28 152
#define IDC_QUANTITY_30 153
#define IDC_QUANTITY_32 154
#define IDC_QUANTITY_34 155
#define IDC_QUANTITY_36 156
#define IDC_QUANTITY_38 157
#define IDC_QUANTITY_40 158
#define IDC_QUANTITY_42 159
#define IDC_QUANTITY_46 160
#define IDC_QUANTITY_50 161
#define IDC_QUANTITY_54 162
#define IDC_QUANTITY_56 163
#define IDC_QUANTITY_60 164

// Big-screen window controls
#define IDC_BIG_SCREEN_EDIT 182
#define IDC_BIG_SCREEN_CLOSE 183
#define IDC_BIG_SCREEN_GENERATE 184

// Menu and toolbar commands
#define IDM_SAVE 210
#define IDM_UNDO 211
#define IDM_CUT 212
#define IDM_COPY 213
#define IDM_PASTE 214
#define IDM_CLEAR 216
#define IDM_SELECT_ALL 217
#define IDM_GENERATE 701
#define IDM_EXIT 708
#define IDM_PRINT 709
#define IDM_HELP 901
#define IDM_ABOUT 902
