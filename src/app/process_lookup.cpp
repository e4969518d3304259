#include "app/process_lookup.h"

#include <memory>
#include <type_traits>

#include "common/cp936_bytes.h"

namespace lornette {

namespace {

struct SnapshotCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Snapshot = std::unique_ptr<std::remove_pointer_t<HANDLE>, SnapshotCloser>;

}  // namespace

std::string foldAsciiCase(const std::string& text) {
    std::string folded = text;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (cp936::leadsCharacterInProgramText(folded[i])) {
            ++i;  // the trail byte may look like a letter; it is not one
        } else if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return folded;
}

DWORD findProcessByExeName(const std::string& exeName, DWORD skippedProcessId) {
    const HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (taken == INVALID_HANDLE_VALUE || taken == nullptr) {
        return 0;
    }
    const Snapshot snapshot(taken);
    const std::string wanted = foldAsciiCase(exeName);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID != skippedProcessId && foldAsciiCase(entry.szExeFile) == wanted) {
            return entry.th32ProcessID;
        }
    }
    return 0;
}

}  // namespace lornette
