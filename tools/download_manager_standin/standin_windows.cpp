#include "download_manager_standin/standin_windows.h"

#include <memory>

namespace standin {

namespace {

constexpr const char* kDialogClass = "#32770";
constexpr const char* kDetailsButtonTitle = "<< 隐藏细节";
constexpr const char* kFinishBoxTitle = "Internet Download Manager";
constexpr int kDetailsButtonId = 100;
constexpr int kDetailsWidth = 440;
constexpr int kDetailsHeight = 180;
constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 130;

HWND createChild(HWND parent, const char* className, const std::string& text, DWORD style, int id,
                 RECT rect) {
    return CreateWindowExA(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

HWND createDialog(const std::string& title, int width, int height, WNDPROC procedure) {
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    const HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, kDialogClass, title.c_str(),
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU, left, top, width,
                                        height, nullptr, nullptr, nullptr, nullptr);
    if (dialog != nullptr) {
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    }
    return dialog;
}

// The box's default push button is its first child, so a press of Enter there answers it.
LRESULT CALLBACK finishBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                DestroyWindow(box);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(box, message, wParam, lParam);
    }
}

void showFinishBox(bool succeeded, const std::string& fileName) {
    const HWND box = createDialog(kFinishBoxTitle, kBoxWidth, kBoxHeight, finishBoxProcedure);
    if (box == nullptr) {
        PostQuitMessage(1);
        return;
    }
    createChild(box, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, {120, 64, 195, 87});
    createChild(box, "Static", (succeeded ? "下载完成：" : "下载失败：") + fileName, 0, -1,
                {12, 12, 300, 52});
    ShowWindow(box, SW_SHOW);
    SetFocus(GetWindow(box, GW_CHILD));
}

struct DetailsState {
    std::string fileName;
};

LRESULT CALLBACK detailsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kDownloadFinished: {
            const std::unique_ptr<DetailsState> state(
                reinterpret_cast<DetailsState*>(SetWindowLongPtrA(dialog, GWLP_USERDATA, 0)));
            DestroyWindow(dialog);
            showFinishBox(wParam != FALSE, state ? state->fileName : std::string());
            return 0;
        }
        case WM_COMMAND:
        case WM_CLOSE:
            // The details stay until the download is over.
            return 0;
        default:
            return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

HWND showDetailsDialog(const std::string& url, const std::string& fileName) {
    const HWND dialog =
        createDialog("正在下载 " + fileName, kDetailsWidth, kDetailsHeight, detailsProcedure);
    if (dialog == nullptr) {
        return nullptr;
    }
    SetWindowLongPtrA(dialog, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new DetailsState{fileName}));
    createChild(dialog, "Static", url, 0, -1, {12, 12, 420, 40});
    createChild(dialog, "Static", fileName, 0, -1, {12, 48, 420, 76});
    createChild(dialog, "Button", kDetailsButtonTitle, BS_PUSHBUTTON | WS_TABSTOP, kDetailsButtonId,
                {12, 110, 112, 133});
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace standin
