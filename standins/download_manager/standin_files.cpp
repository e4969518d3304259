#include "standins/download_manager/standin_files.h"

#include <string>

namespace standin {

KernelHandleOwner openForWriting(const std::string& path, DWORD creation) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, creation,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return KernelHandleOwner(file);
}

bool writeAll(HANDLE file, std::string_view bytes) {
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return wrote != FALSE && written == bytes.size();
}

bool writeFile(const std::string& path, std::string_view bytes) {
    const KernelHandleOwner file = openForWriting(path, CREATE_ALWAYS);
    return file && writeAll(file.get(), bytes);
}

}  // namespace standin
