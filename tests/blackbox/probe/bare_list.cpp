// bare-list: the baselines for the program's figures on big shares. A shown window of the
// probe's own with a list that keeps its rows fills with the given number of rows as the program
// filled its list before that became an owner-data one (batches of 500, each row with its first
// cell), once with a parent that only passes notices on and once with a parent that reads four
// window properties for each message, as the program's tray procedure does on its main window.
// Prints the time each fill took and the time destroying the window took. Then an owner-data
// list as the program's, whose parent keeps the rows and their check states, reads the
// properties and answers the list's requests for what it shows: the fill in the program's
// batches of 5,000, ticking every row, the destroy, and whether the list reads a row's text and
// check state from the parent when asked for them.
#include <string>
#include <vector>

#include "probe.h"

// After windows.h, which they need.
#include <commctrl.h>

namespace probe {

namespace {

constexpr int kRowsPerBatch = 500;
constexpr int kOwnerDataRowsPerBatch = 5000;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_CLIPSIBLINGS |
                             LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER;
constexpr DWORD kListExtendedStyle = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                     LVS_EX_INFOTIP | LVS_EX_SUBITEMIMAGES;
const wchar_t* const kPropertyNames[] = {L"WinProc", L"CallbackMessage", L"TaskbarCreatedMessage",
                                         L"Exec Event"};

bool readProperties = false;

struct OwnedRow {
    std::wstring cells[3];
    bool ticked = false;
};
// The owner-data list's rows, kept by its parent.
std::vector<OwnedRow> ownedRows;

std::wstring linkOf(int row) {
    return L"http://d.example.com/file/" + std::to_wstring(row) + L"?sign=0123456789abcdef";
}
std::wstring fileNameOf(int row) {
    return L"file-" + std::to_wstring(row) + L".zip";
}
const wchar_t kSize[] = L"12.5 MB";

void answerDisplayRequest(NMLVDISPINFOW& request) {
    LVITEMW& item = request.item;
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= ownedRows.size()) {
        return;
    }
    const OwnedRow& row = ownedRows[static_cast<size_t>(item.iItem)];
    if ((item.mask & LVIF_TEXT) != 0 && item.iSubItem >= 0 && item.iSubItem < 3 &&
        item.cchTextMax > 0) {
        lstrcpynW(item.pszText, row.cells[item.iSubItem].c_str(), item.cchTextMax);
    }
    if ((item.mask & LVIF_STATE) != 0) {
        item.state =
            (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(row.ticked ? 2 : 1);
        item.stateMask |= LVIS_STATEIMAGEMASK;
    }
}

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (readProperties) {
        for (const wchar_t* name : kPropertyNames) {
            GetPropW(window, name);
        }
    }
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == static_cast<UINT>(LVN_DELETEALLITEMS)) {
            return TRUE;
        }
        if (code == static_cast<UINT>(LVN_GETDISPINFOW)) {
            answerDisplayRequest(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createShownList(HWND& parent, DWORD extraStyle = 0) {
    parent = CreateWindowExW(0, L"LornetteProbeBareList", L"bare list", WS_OVERLAPPEDWINDOW, 100,
                             100, 420, 330, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", kListStyle | extraStyle, 5, 5, 400, 270,
                                      parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kListExtendedStyle);
    const int widths[] = {20, 200, 75};
    for (int column = 0; column < 3; ++column) {
        LVCOLUMNW definition{};
        definition.mask = LVCF_WIDTH;
        definition.cx = widths[column];
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&definition));
    }
    ShowWindow(parent, SW_SHOW);
    UpdateWindow(parent);
    return list;
}

void setCell(HWND list, int row, int column, std::wstring text) {
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = text.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

// The rows go in as the program appends them: each batch with redraw off, room made for all,
// each row with its first cell, then one repaint.
void fill(HWND list, int rows) {
    for (int first = 0; first < rows; first += kRowsPerBatch) {
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
        for (int row = first; row < rows && row < first + kRowsPerBatch; ++row) {
            std::wstring link = linkOf(row);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = link.data();
            const auto index = static_cast<int>(
                SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
            setCell(list, index, 1, fileNameOf(row));
            setCell(list, index, 2, kSize);
        }
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
    }
}

void measure(const char* name, int rows) {
    HWND parent = nullptr;
    const HWND list = createShownList(parent);
    for (const wchar_t* propertyName : kPropertyNames) {
        SetPropW(parent, propertyName, reinterpret_cast<HANDLE>(1));
    }
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    fill(list, rows);
    printLine(std::string(name) + "-fill-ms " +
              std::to_string(static_cast<long>(millisecondsSince(start))));
    QueryPerformanceCounter(&start);
    DestroyWindow(parent);
    printLine(std::string(name) + "-destroy-ms " +
              std::to_string(static_cast<long>(millisecondsSince(start))));
}

// The owner-data list's rows go in as the program's do: the parent keeps them, the list learns
// the new count and repaints at once what that changes of what it shows.
void fillOwnerData(HWND list, int rows) {
    for (int first = 0; first < rows; first += kOwnerDataRowsPerBatch) {
        for (int row = first; row < rows && row < first + kOwnerDataRowsPerBatch; ++row) {
            ownedRows.push_back({{linkOf(row), fileNameOf(row), kSize}, false});
        }
        SendMessageW(list, LVM_SETITEMCOUNT, ownedRows.size(),
                     LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
        UpdateWindow(list);
    }
}

// Whether the list answers LVM_GETITEMTEXT and LVM_GETITEMSTATE with what its parent keeps.
void printOwnerDataReads(HWND list) {
    if (ownedRows.size() < 2) {
        return;
    }
    ownedRows[0].ticked = false;
    ownedRows[1].ticked = true;
    wchar_t text[64] = {};
    LVITEMW cell{};
    cell.iSubItem = 1;
    cell.pszText = text;
    cell.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&cell));
    printLine(std::string("owner-data-list-reads-text ") +
              (ownedRows[1].cells[1] == text ? "yes" : "no"));
    const auto ticked =
        static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK));
    const auto unticked =
        static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK));
    printLine(std::string("owner-data-list-reads-check-state ") +
              (ticked == INDEXTOSTATEIMAGEMASK(2) && unticked == INDEXTOSTATEIMAGEMASK(1)
                   ? "yes"
                   : "no (" + std::to_string(ticked >> 12) + ", " + std::to_string(unticked >> 12) +
                         ")"));
}

void measureOwnerData(int rows) {
    HWND parent = nullptr;
    const HWND list = createShownList(parent, LVS_OWNERDATA);
    SendMessageW(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    for (const wchar_t* propertyName : kPropertyNames) {
        SetPropW(parent, propertyName, reinterpret_cast<HANDLE>(1));
    }
    ownedRows.clear();
    ownedRows.reserve(static_cast<size_t>(rows));
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    fillOwnerData(list, rows);
    printLine("owner-data-list-fill-ms " +
              std::to_string(static_cast<long>(millisecondsSince(start))));
    QueryPerformanceCounter(&start);
    for (OwnedRow& row : ownedRows) {
        row.ticked = true;
    }
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    printLine("owner-data-list-tick-all-ms " +
              std::to_string(static_cast<long>(millisecondsSince(start))));
    printOwnerDataReads(list);
    QueryPerformanceCounter(&start);
    DestroyWindow(parent);
    printLine("owner-data-list-destroy-ms " +
              std::to_string(static_cast<long>(millisecondsSince(start))));
}

}  // namespace

// bare-list <rows>
ExitCode measureBareList(Arguments arguments) {
    int rows = 0;
    if (!parseInteger(arguments[0], rows) || rows < 0) {
        complain("usage: lornette_probe bare-list <rows>");
        return kBadUsage;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = parentProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LornetteProbeBareList";
    RegisterClassW(&windowClass);
    readProperties = false;
    measure("bare-list", rows);
    readProperties = true;
    measure("bare-list-reading-properties", rows);
    measureOwnerData(rows);
    return kDone;
}

}  // namespace probe
