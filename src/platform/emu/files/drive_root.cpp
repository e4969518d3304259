// The drives on the host, the environment's defaults, and the control side of the registry and
// the environment.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/emu/files/drive_root.h"

using namespace emu::detail;

namespace emu::detail {

namespace {

// The drive root made by the desktop itself, removed again when it is replaced.
std::string& ownedDriveRoot() {
    static std::string root;
    return root;
}

// A fresh folder of the desktop's own under the host's temporary folder. Without one the desktop
// cannot start: it never takes a folder it did not make, since it removes its drives at the end.
std::string makeTemporaryDriveRoot() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = (temporary / "lornette-desktop-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("the desktop cannot make its drive folder under \"" +
                                 temporary.string() + "\"");
    }
    return pattern;
}

void removeOwnedDriveRoot() {
    std::string& owned = ownedDriveRoot();
    if (!owned.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(owned, ignored);
        owned.clear();
    }
}

// The entry of the host folder that a Windows name means: names compare without regard to case,
// as on Windows, so an existing entry is found whatever the case of the name given; a name that
// matches none keeps its case.
std::filesystem::path entryIgnoringCase(const std::filesystem::path& folder,
                                        const std::string& name) {
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::exists(exact, error)) {
        return exact;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (equalIgnoringCase(entry.path().filename().string(), name)) {
            return entry.path();
        }
    }
    return exact;
}

}  // namespace

std::map<std::string, std::pair<std::string, std::string>> defaultEnvironment() {
    const std::pair<const char*, const char*> defaults[] = {
        {"SystemDrive", "C:"},
        {"SystemRoot", "C:\\Windows"},
        {"windir", "C:\\Windows"},
        {"ProgramFiles", "C:\\Program Files"},
        {"ProgramFiles(x86)", "C:\\Program Files (x86)"},
        {"USERPROFILE", "C:\\Users\\User"},
        {"APPDATA", "C:\\Users\\User\\AppData\\Roaming"},
    };
    std::map<std::string, std::pair<std::string, std::string>> environment;
    for (const auto& [name, value] : defaults) {
        environment[lowerAscii(name)] = {name, value};
    }
    return environment;
}

void setUpFiles(Desktop& desktop) {
    removeOwnedDriveRoot();
    desktop.files = FilesState{};
    desktop.files.driveRoot = makeTemporaryDriveRoot();
    ownedDriveRoot() = desktop.files.driveRoot;
}

void useDriveRoot(Desktop& desktop, const std::string& hostFolder) {
    removeOwnedDriveRoot();
    desktop.files.driveRoot = hostFolder;
}

void removeDesktopFiles() {
    removeOwnedDriveRoot();
}

std::string toHostPath(Desktop& desktop, const ProcessRecord& process, std::string_view path) {
    std::string full(path);
    const bool hasDrive = full.size() >= 2 && full[1] == ':';
    if (!hasDrive) {
        const std::string base =
            process.currentDirectory.empty() ? "C:\\" : process.currentDirectory;
        if (!full.empty() && (full[0] == '\\' || full[0] == '/')) {
            full = base.substr(0, 2) + full;
        } else {
            full = base + "\\" + full;
        }
    }
    std::vector<std::string> parts{std::string(1, static_cast<char>(std::toupper(full[0])))};
    std::string part;
    const auto flush = [&] {
        if (part == "..") {
            if (parts.size() > 1) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (std::size_t i = 2; i < full.size(); ++i) {
        if (full[i] == '\\' || full[i] == '/') {
            flush();
        } else {
            part += full[i];
        }
    }
    flush();
    std::filesystem::path host(desktop.files.driveRoot);
    for (const std::string& each : parts) {
        host = entryIgnoringCase(host, each);
    }
    return host.string();
}

std::string registryPath(HKEY hive, std::string_view key) {
    std::string path = std::to_string(reinterpret_cast<std::uintptr_t>(hive));
    std::string normal;
    for (char c : key) {
        normal += c == '/' ? '\\' : c;
    }
    while (!normal.empty() && normal.front() == '\\') {
        normal.erase(normal.begin());
    }
    while (!normal.empty() && normal.back() == '\\') {
        normal.pop_back();
    }
    return lowerAscii(normal.empty() ? path : path + "\\" + normal);
}

}  // namespace emu::detail

namespace emu::control {

std::string hostPath(const std::string& windowsPath) {
    Lock lock = lockDesktop();
    Desktop& desktop = Desktop::instance();
    return toHostPath(desktop, *desktop.kernel.defaultProcess, windowsPath);
}

void setRegistryValue(HKEY hive, const std::string& key, const std::string& valueName, DWORD type,
                      const std::vector<std::uint8_t>& data) {
    Lock lock = lockDesktop();
    Desktop::instance().files.registry[registryPath(hive, key)][lowerAscii(valueName)] = {type,
                                                                                          data};
}

void removeRegistryKey(HKEY hive, const std::string& key) {
    Lock lock = lockDesktop();
    Desktop::instance().files.registry.erase(registryPath(hive, key));
}

void setEnvironmentVariable(const std::string& name, const std::string& value) {
    Lock lock = lockDesktop();
    Desktop::instance().files.environment[lowerAscii(name)] = {name, value};
}

}  // namespace emu::control
