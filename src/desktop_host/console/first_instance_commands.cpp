// Console commands for a running first instance of the program: a process of the program's
// executable name that holds the program's named event and has one window in a chosen state.
#include <map>
#include <sstream>

#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

enum class WindowState { Shown, Minimised, Hidden, Behind };

const std::map<std::string, WindowState>& windowStates() {
    static const std::map<std::string, WindowState> states{{"shown", WindowState::Shown},
                                                           {"minimised", WindowState::Minimised},
                                                           {"hidden", WindowState::Hidden},
                                                           {"behind", WindowState::Behind}};
    return states;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Session::firstInstanceCommand(const std::string& rest) {
    if (rest.empty()) {
        showFirstInstance();
    } else if (rest == "end") {
        output_.print(firstInstance_ ? "first instance ended" : "no first instance is running");
        firstInstance_.reset();
        coveringProgram_.reset();
    } else if (program_.running()) {
        output_.print(
            "refused: the program is running, and it looks for a first instance only at its "
            "start; put one there before \"start\"");
    } else {
        firstInstance(rest);
    }
}

void Session::firstInstance(const std::string& rest) {
    std::istringstream words(rest);
    std::string stateName;
    std::string fileName;
    words >> stateName >> fileName;
    const auto state = windowStates().find(stateName);
    if (state == windowStates().end()) {
        printUsage("first-instance");
        return;
    }
    if (firstInstance_) {
        output_.print("a first instance is running already");
        return;
    }
    const std::string image = fileName.empty() ? program_.setup().imagePath
                                               : folderOf(program_.setup().imagePath) +
                                                     emu::control::ansiFromUtf8(fileName);
    firstInstance_ = std::make_unique<emu::control::ForeignProgram>(image);
    const std::string eventName = program_.setup().instanceEventName;
    firstInstance_->run([&] { CreateEventA(nullptr, FALSE, FALSE, eventName.c_str()); });
    const DWORD visible = state->second == WindowState::Hidden ? 0 : WS_VISIBLE;
    firstInstanceWindow_ = firstInstance_->createWindow(
        "Static", "Lornette", WS_OVERLAPPEDWINDOW | visible, {100, 100, 500, 400});
    if (state->second == WindowState::Minimised) {
        firstInstance_->run([&] { ShowWindow(firstInstanceWindow_, SW_MINIMIZE); });
    }
    if (state->second == WindowState::Behind) {
        coveringProgram_ =
            std::make_unique<emu::control::ForeignProgram>("C:\\Windows\\notepad.exe");
        SetForegroundWindow(coveringProgram_->createWindow(
            "Static", "Notepad", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 700, 500}));
    }
    output_.print("first instance " + emu::control::utf8FromAnsi(fileNameOf(image)) +
                  " running, its window " + stateName);
    showFirstInstance();
}

void Session::showFirstInstance() {
    if (!firstInstance_ || !IsWindow(firstInstanceWindow_)) {
        output_.print("no first instance is running");
        return;
    }
    std::string state = IsWindowVisible(firstInstanceWindow_) ? "shown" : "hidden";
    if (IsIconic(firstInstanceWindow_)) {
        state += ", minimised";
    }
    state += GetWindow(firstInstanceWindow_, GW_HWNDPREV) == nullptr ? ", at the top"
                                                                     : ", behind other windows";
    if (GetForegroundWindow() == firstInstanceWindow_) {
        state += ", in the foreground";
    }
    output_.print("first instance's window: " + state);
}

}  // namespace desktop_console
