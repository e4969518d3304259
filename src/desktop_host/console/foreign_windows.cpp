#include "desktop_host/console/foreign_windows.h"

#include <sstream>

#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

constexpr const char* kOtherProgramImage = "C:\\Program Files\\IDM\\IDMan.exe";
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr DWORD kDefaultButtonStyle = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
constexpr int kDetailsButtonId = 1001;

std::string pointText(POINT point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// Where on the window a screen point lies, in the user's words.
std::string partOf(HWND window, POINT at) {
    POINT client = at;
    RECT area{};
    ScreenToClient(window, &client);
    GetClientRect(window, &area);
    const bool inside =
        client.x >= 0 && client.y >= 0 && client.x < area.right && client.y < area.bottom;
    return inside ? "in its client area" : client.y < 0 ? "in its caption" : "on its frame";
}

std::string keyName(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
            return "key down";
        case WM_KEYUP:
            return "key up";
        case WM_CHAR:
            return "character";
        case WM_SYSKEYDOWN:
            return "system key down";
        case WM_SYSKEYUP:
            return "system key up";
        default:
            return "message " + std::to_string(message);
    }
}

}  // namespace

emu::control::ForeignProgram& ForeignWindows::owner() {
    if (!owner_) {
        owner_ = std::make_unique<emu::control::ForeignProgram>(kOtherProgramImage);
    }
    return *owner_;
}

Outcome ForeignWindows::putDialog(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string kind;
    std::string variant;
    std::string extra;
    words >> kind >> variant >> extra;
    const bool details =
        kind == "details" && (variant.empty() || variant == "hidden" || variant == "nested");
    const bool manager = kind == "manager" && (variant.empty() || variant == "empty");
    if ((!details && !manager) || !extra.empty()) {
        return Outcome::PrintUsage;
    }
    emu::control::ForeignProgram& program = owner();
    const int offset = 40 * static_cast<int>(windows_.size());
    Window entry;
    entry.label = std::string(details ? "details dialog " : "manager box ") +
                  std::to_string(windows_.size() + 1);
    if (details) {
        const DWORD style = kDialogStyle | (variant == "hidden" ? 0 : WS_VISIBLE);
        entry.window = program.createDialog(
            ansi("下载文件信息"), style, {200 + offset, 150 + offset, 700 + offset, 450 + offset});
        HWND parent = entry.window;
        if (variant == "nested") {
            parent = program.createWindow("Static", "", WS_CHILD | WS_VISIBLE, {0, 0, 480, 200},
                                          entry.window);
        }
        program.createControl("Button", ansi(kDetailsButtonTitle), kButtonStyle, {10, 10, 110, 40},
                              parent, kDetailsButtonId);
    } else {
        entry.window =
            program.createDialog(kManagerBoxTitle, kDialogStyle | WS_VISIBLE,
                                 {600 + offset, 300 + offset, 900 + offset, 450 + offset});
        if (variant != "empty") {
            entry.keyTarget = program.createControl("Button", ansi("确定"), kDefaultButtonStyle,
                                                    {100, 80, 175, 103}, entry.window, IDOK);
            emu::control::recordMessages(entry.keyTarget);
        }
    }
    RECT rect{};
    GetWindowRect(entry.window, &rect);
    output_.print(entry.label + (variant.empty() ? "" : " (" + variant + ")") + " at " +
                  pointText({rect.left, rect.top}));
    windows_.push_back(entry);
    return Outcome::Done;
}

void ForeignWindows::awaitInput() {
    const auto arrived = [&] {
        for (const Window& entry : windows_) {
            if (entry.keyTarget != nullptr &&
                emu::control::postedMessages(entry.keyTarget).size() > entry.keysShown) {
                return true;
            }
        }
        return emu::control::injectedInput().size() > inputShown_;
    };
    if (!time_.waitFor(arrived)) {
        output_.print("no synthetic input arrived");
        return;
    }
    const std::size_t ticks = time_.timerTicks();
    if (!time_.waitFor([&] { return time_.timerTickEnded(ticks); })) {
        output_.print("synthetic input arrived, but the program's timer tick has not ended");
        return;
    }
    output_.print("synthetic input arrived; \"input\" prints it");
}

std::optional<std::string> ForeignWindows::labelOf(HWND window) const {
    for (const Window& entry : windows_) {
        if (entry.window == window) {
            return entry.label;
        }
    }
    return std::nullopt;
}

std::string ForeignWindows::receiverOf(HWND window) const {
    for (const Window& entry : windows_) {
        if (entry.window == window || (window != nullptr && IsChild(entry.window, window))) {
            return entry.label;
        }
    }
    return window == nullptr ? "no window" : "a window not put there by the console";
}

void ForeignWindows::showInput() {
    const auto input = emu::control::injectedInput();
    for (std::size_t i = inputShown_; i < input.size(); ++i) {
        const bool click = input[i].flags == (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
        std::string line = (click ? "left click at " : "mouse input at ") + pointText(input[i].at) +
                           " on " + receiverOf(input[i].target);
        if (input[i].target != nullptr && IsWindow(input[i].target)) {
            line += ", " + partOf(input[i].target, input[i].at);
        }
        output_.print(line + ", " + time_.timeOf(input[i].time));
    }
    bool anything = input.size() > inputShown_;
    inputShown_ = input.size();
    for (Window& entry : windows_) {
        if (entry.keyTarget == nullptr) {
            continue;
        }
        const auto posted = emu::control::postedMessages(entry.keyTarget);
        for (std::size_t i = entry.keysShown; i < posted.size(); ++i) {
            output_.print(keyName(posted[i].message) + " " + std::to_string(posted[i].wParam) +
                          ", lParam " + std::to_string(posted[i].lParam) +
                          ", posted to the first child of " + entry.label + ", " +
                          time_.timeOf(posted[i].time));
            anything = true;
        }
        entry.keysShown = posted.size();
    }
    for (Window& entry : windows_) {
        if (!entry.gone && !IsWindow(entry.window)) {
            entry.gone = true;
            output_.print(entry.label + " is gone");
        }
    }
    if (!anything) {
        output_.print("no synthetic input since the last look");
    }
}

}  // namespace desktop_console
