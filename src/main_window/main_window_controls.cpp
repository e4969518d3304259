// The controls of the main window: the result list and the download button over its corner.
#include "common/program_texts.h"
#include "main_window/main_window.h"
#include "main_window/result_list.h"

namespace lornette {

namespace {

struct Box {
    int left;
    int top;
    int width;
    int height;
};
constexpr Box kResultListBox{8, 8, 296, 288};
constexpr Box kDownloadButtonBox{248, 264, 48, 24};

constexpr DWORD kResultListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER |
                                   WS_CLIPSIBLINGS | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER |
                                   LVS_OWNERDATA;
constexpr DWORD kDownloadButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

HWND createControl(HWND parent, HINSTANCE instance, const char* className, const char* text,
                   DWORD style, const Box& box, int id) {
    const HWND control =
        CreateWindowExA(0, className, text, style, box.left, box.top, box.width, box.height, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
    return control;
}

}  // namespace

void createMainWindowControls(MainWindow& window, HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    resultList::setUp(window.list,
                      createControl(window.handle, instance, WC_LISTVIEWA, "", kResultListStyle,
                                    kResultListBox, kResultListId),
                      window.handle);
    window.downloadButton =
        createControl(window.handle, instance, "Button", programTexts::kDownloadButton,
                      kDownloadButtonStyle, kDownloadButtonBox, kDownloadButtonId);
    // The button lies over the list's corner, so it has to be above the list.
    SetWindowPos(window.downloadButton, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace lornette
