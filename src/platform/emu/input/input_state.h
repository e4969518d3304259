// What the emulated desktop keeps of its input: the screen, the cursor, the injected input and
// the foreground window with the rules of who may take it.
#pragma once

#include <optional>
#include <vector>

#include "platform/emu/control.h"

namespace emu::detail {

// Windows' defaults, which nothing here changes: the double-click time in milliseconds and the
// rectangle, centred on the first press, that the second must land in.
inline constexpr UINT kDoubleClickTime = 500;
inline constexpr int kDoubleClickWidth = 4;
inline constexpr int kDoubleClickHeight = 4;

// A button press that a second one may turn into a double click.
struct ButtonPress {
    bool right = false;
    HWND window = nullptr;
    bool inClientArea = false;
    POINT at{};
    DWORD time = 0;
};

struct InputState {
    int screenWidth = 1920;
    int screenHeight = 1080;
    POINT cursor{screenWidth / 2, screenHeight / 2};
    HWND foreground = nullptr;
    // Who may take the foreground besides the foreground process: the process that received the
    // last input event, and those allowed to by AllowSetForegroundWindow until the next input.
    DWORD lastInputProcess = 0;
    std::vector<DWORD> foregroundAllowed;
    bool foregroundAllowedToAny = false;
    std::vector<control::InjectedInput> injectedInput;
    std::vector<HWND> foregroundRequests;
    std::vector<DWORD> foregroundRequestTimes;
    // The last press, unless it ended a double click: the press after a double click starts anew.
    std::optional<ButtonPress> lastPress;

    // Input of the user reached the process (none: 0): it may take the foreground, and what
    // earlier processes allowed ends.
    void inputReached(DWORD processId) {
        lastInputProcess = processId;
        foregroundAllowed.clear();
        foregroundAllowedToAny = false;
    }
};

}  // namespace emu::detail
