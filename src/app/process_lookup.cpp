#include "app/process_lookup.h"

#include "common/ascii_case.h"
#include "platform/handle_owners.h"

namespace lornette {

DWORD findProcessByExeName(const std::string& exeName, DWORD skippedProcessId) {
    const SnapshotOwner snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return 0;
    }
    const std::string wanted = ascii::lowerLetters(exeName);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID != skippedProcessId &&
            ascii::lowerLetters(entry.szExeFile) == wanted) {
            return entry.th32ProcessID;
        }
    }
    return 0;
}

}  // namespace lornette
