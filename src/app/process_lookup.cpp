#include "app/process_lookup.h"

#include "common/cp936_bytes.h"
#include "platform/handle_owners.h"

namespace lornette {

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
    const SnapshotOwner snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return 0;
    }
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
