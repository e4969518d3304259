// Other programs' windows that the console puts on the desktop (the download manager's dialogs,
// lookalikes, windows of any class) and the synthetic input they received, so that a user can
// watch what the program's timer does to them and what it leaves alone.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_time.h"
#include "platform/emu/control.h"

namespace desktop_console {

inline constexpr const char* kDetailsButtonTitle = "<< 隐藏细节";  // UTF-8, converted on the way in
inline constexpr const char* kManagerBoxTitle = "Internet Download Manager";

class ForeignWindows {
  public:
    ForeignWindows(ConsoleOutput& output, DesktopTime& time) : output_(output), time_(time) {}

    // "dialog details [hidden|nested]", "dialog manager [empty]".
    Outcome putDialog(const std::string& arguments);
    // "window <class> <title>" (window_command.cpp).
    Outcome putWindow(const std::string& arguments);
    // "await-input".
    void awaitInput();
    // "input".
    void showInput();
    // The label of a top-level window the console put there ("details dialog 2"); none for any
    // other.
    std::optional<std::string> labelOf(HWND window) const;

  private:
    struct Window {
        std::string label;
        HWND window = nullptr;
        HWND keyTarget = nullptr;  // where posted keys are watched
        std::size_t keysShown = 0;
        bool gone = false;
    };

    // The other program that owns these windows, started with its first window.
    emu::control::ForeignProgram& owner();
    // A visible top-level window of the other program; its class is registered when unknown.
    HWND createWindow(const std::string& className, const std::string& title, RECT rect);
    // Which of the windows a window that received input is, or is inside.
    std::string receiverOf(HWND window) const;

    ConsoleOutput& output_;
    DesktopTime& time_;
    std::unique_ptr<emu::control::ForeignProgram> owner_;
    std::vector<Window> windows_;
    std::size_t inputShown_ = 0;  // of the desktop's synthetic input, told by "input" already
};

}  // namespace desktop_console
