#pragma once

#include <windows.h>

#include <source_location>

namespace drive {

// The kinds of GDI object, as the type byte of a GDI handle names them.
enum class GdiObjectKind : unsigned char {
    DeviceContext = 0x01,
    Region = 0x04,
    Bitmap = 0x05,
    Palette = 0x08,
    Brush = 0x10,
    Font = 0x0a,
    Pen = 0x30,
};

// How many GDI objects of `kind` the process `process` holds now, counted in
// the GDI handle table that its process environment block points to. Under
// Wine, GetGuiResources is a stub that answers 0; Wine keeps one such table
// per process, in the layout that Windows gives its table. The handle needs
// PROCESS_QUERY_INFORMATION and PROCESS_VM_READ, as Program::handle() has.
int gdiObjectCount(HANDLE process, GdiObjectKind kind, std::source_location where = std::source_location::current());

}  // namespace drive
