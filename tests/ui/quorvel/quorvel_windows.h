#pragma once

// How the tests tell quorvel.exe's windows apart: by caption and window class.
inline constexpr const char* MainDialogCaption = "Quorvel";
inline constexpr const char* BigScreenCaption = "Select symbol";
inline constexpr const char* BigScreenClass = "popup";
