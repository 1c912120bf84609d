/*
 * Declares the main dialog's message procedure, which WinMain hands to DialogBoxParamA.
 */
#pragma once

#include <windows.h>

INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
