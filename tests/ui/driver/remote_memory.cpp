/*
 * Lends a window's process a copy of a caller's bytes for the length of one sent message.
 * sendWithBuffer allocates a RemoteBuffer there, writes the bytes, sends the message with the
 * remote address as lParam and reads the bytes back, and the buffer is freed on return.
 */
#include "tests/ui/driver/remote_memory.h"

#include <string>

#include "tests/ui/driver/controls.h"
#include "tests/ui/driver/failure.h"
#include "tests/ui/driver/window_search.h"

namespace drive {

namespace {

// Memory in another process for the lifetime of this object.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, std::size_t size, const std::source_location& where) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        // For a window that is gone processId stays 0, which OpenProcess refuses, so that case
        // ends here too.
        if (process_ == nullptr) {
            fail("cannot open the process of " + describe(window) + " (error " + std::to_string(GetLastError())
                     + ")",
                 where);
        }
        address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (address_ == nullptr) {
            // Saved before CloseHandle can change it. The handle is closed by hand because no
            // destructor runs for an object whose constructor did not finish.
            const DWORD error = GetLastError();
            CloseHandle(process_);
            fail("cannot allocate " + std::to_string(size) + " bytes in the process of " + describe(window)
                     + " (error " + std::to_string(error) + ")",
                 where);
        }
    }
    ~RemoteBuffer() {
        // MEM_RELEASE requires a size of 0 and frees the whole allocation.
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    void* address() const { return address_; }

    void write(const void* bytes, std::size_t size, const std::source_location& where) const {
        SIZE_T written = 0;
        if (!WriteProcessMemory(process_, address_, bytes, size, &written) || written != size) {
            fail("cannot write " + std::to_string(size) + " bytes into another process (error "
                     + std::to_string(GetLastError()) + ")",
                 where);
        }
    }

    void read(void* bytes, std::size_t size, const std::source_location& where) const {
        SIZE_T read = 0;
        if (!ReadProcessMemory(process_, address_, bytes, size, &read) || read != size) {
            fail("cannot read " + std::to_string(size) + " bytes from another process (error "
                     + std::to_string(GetLastError()) + ")",
                 where);
        }
    }

private:
    HANDLE process_ = nullptr;
    // Valid only in the other process: it may be passed in a message but not dereferenced here.
    void* address_ = nullptr;
};

}  // namespace

// Pointers inside the bytes are copied unchanged and would still be addresses of this process. The
// message must be done with the memory when send returns.
LRESULT sendWithBuffer(HWND window, UINT message, WPARAM wParam, void* buffer, std::size_t size,
                       std::source_location where) {
    const RemoteBuffer remote(window, size, where);
    remote.write(buffer, size, where);
    const LRESULT result = send(window, message, wParam, reinterpret_cast<LPARAM>(remote.address()), where);
    remote.read(buffer, size, where);
    return result;
}

}  // namespace drive
