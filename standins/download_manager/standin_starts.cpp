#include "standins/download_manager/standin_starts.h"

#include "standins/download_manager/standin_files.h"

namespace standin {

namespace {

// Far beyond any test session; it only keeps a broken folder from being scanned for ever.
constexpr int kMostStarts = 1000000;

}  // namespace

int recordStart(const std::string& records, const std::string& record) {
    const std::string folder = records + "\\" + kStartsFolderName;
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return 0;
    }
    for (int number = 1; number <= kMostStarts; ++number) {
        // Creating a new file is one step of the file system: of two starts that try the same
        // number, exactly one gets it and the other goes on to the next.
        const KernelHandleOwner file =
            openForWriting(folder + "\\" + std::to_string(number) + ".txt", CREATE_NEW);
        if (file) {
            writeAll(file.get(), record);
            return number;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return 0;
        }
    }
    return 0;
}

}  // namespace standin
