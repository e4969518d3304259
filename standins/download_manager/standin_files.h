// Files of the stand-in: opened for writing, and whole files written at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/handle_owners.h"

namespace standin {

using lornette::KernelHandleOwner;

// Opens the file for writing as `creation` says (CREATE_NEW, CREATE_ALWAYS, ...), readers let in;
// an empty owner when it cannot be opened, with the reason in GetLastError.
KernelHandleOwner openForWriting(const std::string& path, DWORD creation);
// Writes all the bytes at the file's current place; false when not all of them went.
bool writeAll(HANDLE file, std::string_view bytes);
// The file at `path` holds exactly `bytes` afterwards, when it returns true.
bool writeFile(const std::string& path, std::string_view bytes);

}  // namespace standin
