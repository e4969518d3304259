#include "standins/download_manager/standin_windows.h"

#include <algorithm>
#include <utility>

namespace standin {

namespace {

constexpr const char* kDialogClass = "#32770";
constexpr const char* kDetailsButtonTitle = "<< 隐藏细节";
constexpr const char* kFinishBoxTitle = "Internet Download Manager";
constexpr int kDetailsButtonId = 100;
// Wide enough that the client point 371,-14 lies in the caption left of its close box, whatever
// the width of that box.
constexpr int kDetailsWidth = 460;
constexpr int kDetailsHeight = 180;
constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 130;
// Each start moves its windows down and right by more than a caption's height, so a later dialog
// never covers the caption of an earlier one; after a run of starts they begin again at the top.
constexpr int kCascadeStep = 32;
constexpr int kCascadeLength = 8;

DialogState* stateOf(HWND dialog) {
    return reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

LRESULT passOn(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const DialogState* state = stateOf(dialog);
    return state != nullptr
               ? CallWindowProcA(state->classProcedure, dialog, message, wParam, lParam)
               : DefWindowProcA(dialog, message, wParam, lParam);
}

// The last message a window gets: it lets go of the state, which its owner keeps.
LRESULT releaseState(HWND dialog, WPARAM wParam, LPARAM lParam) {
    const DialogState* state = stateOf(dialog);
    SetWindowLongPtrA(dialog, GWLP_USERDATA, 0);
    return state != nullptr
               ? CallWindowProcA(state->classProcedure, dialog, WM_NCDESTROY, wParam, lParam)
               : DefWindowProcA(dialog, WM_NCDESTROY, wParam, lParam);
}

// The top left corner of a window of that size for the start, on the screen.
POINT placeFor(int startNumber, int width, int height) {
    const int step = (std::max(startNumber, 1) - 1) % kCascadeLength;
    const int spread = (kCascadeLength - 1) * kCascadeStep;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int left = (screenWidth - width - spread) / 2 + step * kCascadeStep;
    const int top = (screenHeight - height - spread) / 2 + step * kCascadeStep;
    return {std::clamp(left, 0, std::max(screenWidth - width, 0)),
            std::clamp(top, 0, std::max(screenHeight - height, 0))};
}

HWND createChild(HWND parent, const char* className, const std::string& text, DWORD style, int id,
                 RECT rect) {
    return CreateWindowExA(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// A dialog of the system's class whose messages go to `procedure` first.
HWND createDialog(const std::string& title, POINT at, int width, int height, WNDPROC procedure,
                  DialogState& state) {
    const HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, kDialogClass, title.c_str(),
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU, at.x, at.y, width,
                                        height, nullptr, nullptr, nullptr, nullptr);
    if (dialog == nullptr) {
        return nullptr;
    }
    SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    state.classProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    return dialog;
}

void captionClicked(HWND dialog) {
    // A copy: the dialog and the state that holds it go first.
    const std::function<void()> onCaptionClick = stateOf(dialog)->onCaptionClick;
    DestroyWindow(dialog);
    if (onCaptionClick) {
        onCaptionClick();
    }
}

LRESULT CALLBACK detailsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCAPTION) {
                captionClicked(dialog);
            }
            return 0;
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
        case WM_NCRBUTTONDBLCLK:
            // The default handling of a press on the frame moves the dialog, tracks its close box
            // or opens its system menu, each in a loop of its own until the button is let go;
            // the details take part in none of it, so nothing holds up the stand-in's own loop.
            return 0;
        case WM_COMMAND:
        case WM_CLOSE:
            // The details stay until their caption is clicked.
            return 0;
        case WM_NCDESTROY:
            return releaseState(dialog, wParam, lParam);
        default:
            return passOn(dialog, message, wParam, lParam);
    }
}

// The box's default push button is its first child, so a press of Enter there answers it.
LRESULT CALLBACK finishBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                DestroyWindow(box);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(box);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return passOn(box, message, wParam, lParam);
        case WM_NCDESTROY:
            return releaseState(box, wParam, lParam);
        default:
            return passOn(box, message, wParam, lParam);
    }
}

}  // namespace

HWND showDetailsDialog(const std::string& url, const std::string& fileName, int startNumber,
                       DialogState& state) {
    const HWND dialog =
        createDialog("正在下载 " + fileName, placeFor(startNumber, kDetailsWidth, kDetailsHeight),
                     kDetailsWidth, kDetailsHeight, detailsProcedure, state);
    if (dialog == nullptr) {
        return nullptr;
    }
    createChild(dialog, "Static", url, 0, -1, {12, 12, 440, 40});
    createChild(dialog, "Static", fileName, 0, -1, {12, 48, 440, 76});
    createChild(dialog, "Button", kDetailsButtonTitle, BS_PUSHBUTTON | WS_TABSTOP, kDetailsButtonId,
                {12, 110, 112, 133});
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND showFinishBox(bool succeeded, const std::string& fileName, int startNumber,
                   DialogState& state) {
    const HWND box = createDialog(kFinishBoxTitle, placeFor(startNumber, kBoxWidth, kBoxHeight),
                                  kBoxWidth, kBoxHeight, finishBoxProcedure, state);
    if (box == nullptr) {
        return nullptr;
    }
    createChild(box, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, {120, 64, 195, 87});
    createChild(box, "Static", (succeeded ? "下载完成：" : "下载失败：") + fileName, 0, -1,
                {12, 12, 300, 52});
    ShowWindow(box, SW_SHOW);
    SetFocus(GetWindow(box, GW_CHILD));
    return box;
}

}  // namespace standin
