#include "standins/download_manager/standin_clicks.h"

#include <array>

namespace standin {

namespace {

struct ButtonMessage {
    UINT message;
    const char* name;
    bool nonClient;  // lParam holds a screen point and wParam the hit-test code
};

constexpr std::array<ButtonMessage, 12> kButtonMessages{{
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN", false},
    {WM_LBUTTONUP, "WM_LBUTTONUP", false},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK", false},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN", false},
    {WM_RBUTTONUP, "WM_RBUTTONUP", false},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK", false},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN", true},
    {WM_NCLBUTTONUP, "WM_NCLBUTTONUP", true},
    {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK", true},
    {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN", true},
    {WM_NCRBUTTONUP, "WM_NCRBUTTONUP", true},
    {WM_NCRBUTTONDBLCLK, "WM_NCRBUTTONDBLCLK", true},
}};

// The point packed in lParam; its halves are signed, as on screens left of or above the first.
POINT pointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

std::optional<std::string> describeClick(const MSG& message) {
    for (const ButtonMessage& kind : kButtonMessages) {
        if (kind.message != message.message) {
            continue;
        }
        POINT at = pointOf(message.lParam);
        WPARAM hitTest = message.wParam;
        if (!kind.nonClient) {
            ClientToScreen(message.hwnd, &at);
            hitTest = HTCLIENT;
        }
        return std::string(kind.name) + " " + std::to_string(hitTest) + " " + std::to_string(at.x) +
               "," + std::to_string(at.y) + "\r\n";
    }
    return std::nullopt;
}

ClickRecord::ClickRecord(const std::string& path) : file_(openForWriting(path, CREATE_ALWAYS)) {}

void ClickRecord::note(const MSG& message) {
    if (!file_) {
        return;
    }
    if (const auto line = describeClick(message)) {
        // The handle's place follows every write, so each line goes after the one before.
        writeAll(file_.get(), *line);
    }
}

}  // namespace standin
