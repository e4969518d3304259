// Files of the stand-in: an owner for their handles, and whole files written at once.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/win32.h"

namespace standin {

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Opens the file for writing as `creation` says (CREATE_NEW, CREATE_ALWAYS, ...), readers let in;
// an empty owner when it cannot be opened, with the reason in GetLastError.
UniqueHandle openForWriting(const std::string& path, DWORD creation);
// Writes all the bytes at the file's current place; false when not all of them went.
bool writeAll(HANDLE file, std::string_view bytes);
// The file at `path` holds exactly `bytes` afterwards, when it returns true.
bool writeFile(const std::string& path, std::string_view bytes);

}  // namespace standin
