#include "tests/ui/driver/gdi_objects.h"

#include <winternl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/driver/failure.h"

namespace drive {

namespace {

static_assert(sizeof(void*) == 8, "the offsets below are those of 64-bit processes");

// Where a 64-bit process environment block keeps the address of the table.
constexpr std::size_t GdiHandleTableOffset = 0xf8;

// One entry of the table for each possible handle index.
constexpr std::size_t GdiHandleTableEntries = 0x10000;

struct GdiHandleEntry {
    std::uint64_t kernelObject;
    std::uint16_t processId;
    std::uint16_t count;
    std::uint16_t unique;
    std::uint8_t type;  // 0 for a free entry
    std::uint8_t flags;
    std::uint64_t userObject;
};
static_assert(sizeof(GdiHandleEntry) == 24);

void readFrom(HANDLE process, const void* address, void* bytes, std::size_t size, const char* what,
              const std::source_location& where) {
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, address, bytes, size, &read) || read != size) {
        fail(std::string("cannot read ") + what + " of process " + std::to_string(GetProcessId(process))
                 + " (error " + std::to_string(GetLastError()) + ")",
             where);
    }
}

}  // namespace

int gdiObjectCount(HANDLE process, GdiObjectKind kind, std::source_location where) {
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
        fail("cannot find the environment block of process " + std::to_string(GetProcessId(process)), where);
    }
    const void* table = nullptr;
    readFrom(process, reinterpret_cast<const char*>(basic.PebBaseAddress) + GdiHandleTableOffset, &table,
             sizeof table, "the address of the GDI handle table", where);
    if (table == nullptr) {
        fail("process " + std::to_string(GetProcessId(process)) + " has no GDI handle table", where);
    }
    std::vector<GdiHandleEntry> entries(GdiHandleTableEntries);
    readFrom(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry), "the GDI handle table",
             where);
    int count = 0;
    for (const GdiHandleEntry& entry : entries) {
        if (entry.type == static_cast<std::uint8_t>(kind)) {
            ++count;
        }
    }
    return count;
}

}  // namespace drive
