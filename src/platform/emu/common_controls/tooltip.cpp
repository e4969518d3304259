#include "platform/emu/common_controls/tooltip.h"

#include <algorithm>

#include "platform/emu/common_controls/common_controls.h"

namespace emu::detail {
namespace {

// A tip stands below the cursor, clear of the arrow.
constexpr int kCursorHeight = 20;
constexpr int kLineHeight = 16;
// The longest line a tip is made wide enough for, in characters.
constexpr std::size_t kWidestLine = 100;

struct Size {
    int width = 0;
    int height = 0;
};

Size sizeOf(const std::string& text) {
    int lines = 1;
    std::size_t longest = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        longest = std::max(longest, (end == std::string::npos ? text.size() : end) - start);
        if (end == std::string::npos) {
            break;
        }
        ++lines;
        start = end + 1;
    }
    return {static_cast<int>(std::min(longest, kWidestLine)) * kAverageCharacterWidth,
            lines * kLineHeight};
}

}  // namespace

HWND showTooltip(HWND tooltip, HWND owner, const std::string& text, POINT cursor) {
    if (tooltip == nullptr || !IsWindow(tooltip)) {
        tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP, 0, 0, 0, 0, owner,
                                  nullptr, nullptr, nullptr);
    }
    const Size size = sizeOf(text);
    SetWindowTextA(tooltip, text.c_str());
    SetWindowPos(tooltip, nullptr, cursor.x, cursor.y + kCursorHeight, size.width, size.height,
                 SWP_NOACTIVATE | SWP_NOZORDER);
    ShowWindow(tooltip, SW_SHOWNOACTIVATE);
    return tooltip;
}

void hideTooltip(HWND tooltip) {
    if (tooltip != nullptr && IsWindowVisible(tooltip)) {
        ShowWindow(tooltip, SW_HIDE);
    }
}

}  // namespace emu::detail
