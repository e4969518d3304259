#include "desktop_host/console/first_instance.h"

#include <map>
#include <sstream>

#include "desktop_host/console/desktop_texts.h"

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

Outcome FirstInstance::command(const std::string& arguments) {
    if (arguments.empty()) {
        show();
    } else if (arguments == "end") {
        output_.print(instance_ ? "first instance ended" : "no first instance is running");
        instance_.reset();
        covering_.reset();
    } else if (program_.running()) {
        output_.print(
            "refused: the program is running, and it looks for a first instance only at its "
            "start; put one there before \"start\"");
    } else {
        return start(arguments);
    }
    return Outcome::Done;
}

Outcome FirstInstance::start(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string stateName;
    std::string fileName;
    words >> stateName >> fileName;
    const auto state = windowStates().find(stateName);
    if (state == windowStates().end()) {
        return Outcome::PrintUsage;
    }
    if (instance_) {
        output_.print("a first instance is running already");
        return Outcome::Done;
    }
    const std::string image = fileName.empty()
                                  ? program_.setup().imagePath
                                  : folderOf(program_.setup().imagePath) + ansi(fileName);
    instance_ = std::make_unique<emu::control::ForeignProgram>(image);
    const std::string eventName = program_.setup().instanceEventName;
    instance_->run([&] { CreateEventA(nullptr, FALSE, FALSE, eventName.c_str()); });
    const DWORD visible = state->second == WindowState::Hidden ? 0 : WS_VISIBLE;
    window_ = instance_->createWindow("Static", "Lornette", WS_OVERLAPPEDWINDOW | visible,
                                      {100, 100, 500, 400});
    if (state->second == WindowState::Minimised) {
        instance_->run([&] { ShowWindow(window_, SW_MINIMIZE); });
    }
    if (state->second == WindowState::Behind) {
        covering_ = std::make_unique<emu::control::ForeignProgram>("C:\\Windows\\notepad.exe");
        SetForegroundWindow(covering_->createWindow(
            "Static", "Notepad", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 700, 500}));
    }
    output_.print("first instance " + utf8(fileNameOf(image)) + " running, its window " +
                  stateName);
    show();
    return Outcome::Done;
}

void FirstInstance::show() {
    if (!instance_ || !IsWindow(window_)) {
        output_.print("no first instance is running");
        return;
    }
    std::string state = IsWindowVisible(window_) ? "shown" : "hidden";
    if (IsIconic(window_)) {
        state += ", minimised";
    }
    state += GetWindow(window_, GW_HWNDPREV) == nullptr ? ", at the top" : ", behind other windows";
    if (GetForegroundWindow() == window_) {
        state += ", in the foreground";
    }
    output_.print("first instance's window: " + state);
}

}  // namespace desktop_console
