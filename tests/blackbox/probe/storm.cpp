// copy-links: a storm of clipboard changes, as a user's browser would make them one after
// another, only faster: <count> different share links put on the clipboard in turn, each the
// moment the last one has been read. The copier offers its text by delayed rendering, so it
// learns when a program reads it; the next change comes as soon as a reader has taken the last,
// which a program reading each change as it comes (as the watched program's workers do) cannot
// miss. The storm goes as fast as the program reads, and stops at the first change that nobody
// read within half a minute.
// watch-answers: how long the program's GUI thread takes to answer, seen from outside: a WM_NULL
// sent to the main window now and then until a stop file appears; prints how many were sent, how
// many took longer than the limit given (or got no answer within it) and the longest answer.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "probe.h"

namespace probe {

namespace {

constexpr DWORD kAnswerPauseMilliseconds = 50;
// Another program (the watched program's workers among them) may hold the clipboard open for a
// moment: the copier tries again until it gets it, for this long at most per link.
constexpr ULONGLONG kClipboardPatienceMilliseconds = 10000;

constexpr wchar_t kCopierClass[] = L"LornetteProbeLinkCopier";
// How long a reader may take to come for a change.
constexpr DWORD kReadPatienceMilliseconds = 30000;

// The copier's text on offer, and how often it was rendered. One thread, one copier.
struct Offer {
    std::string text;
    long rendered = 0;
};
Offer offer;

bool openClipboardPatiently(HWND owner) {
    const ULONGLONG giveUpAt = GetTickCount64() + kClipboardPatienceMilliseconds;
    while (!OpenClipboard(owner)) {
        if (GetTickCount64() >= giveUpAt) {
            return false;
        }
        Sleep(0);
    }
    return true;
}

// Hands the clipboard the text on offer, as a reader's request for it asks.
void renderOffer() {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, offer.text.size() + 1);
    if (!memory) {
        return;
    }
    void* bytes = GlobalLock(memory);
    std::memcpy(bytes, offer.text.c_str(), offer.text.size() + 1);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_TEXT, memory) == nullptr) {
        GlobalFree(memory);
        return;
    }
    ++offer.rendered;
}

LRESULT CALLBACK copierProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_RENDERFORMAT:
            if (wParam == CF_TEXT) {
                renderOffer();
            }
            return 0;
        case WM_RENDERALLFORMATS:
            // The copier goes away while its text is on offer: it leaves the text behind.
            if (OpenClipboard(window)) {
                if (GetClipboardOwner() == window) {
                    renderOffer();
                }
                CloseClipboard();
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND createOwnerWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = copierProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kCopierClass;
    RegisterClassW(&windowClass);
    return CreateWindowW(kCopierClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

// Offers the text on the clipboard, to be rendered when a reader asks for it.
bool offerText(HWND owner, std::string text) {
    if (!openClipboardPatiently(owner)) {
        return false;
    }
    offer.text = std::move(text);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, nullptr);
    CloseClipboard();
    return true;
}

// Handles messages until the offer has been rendered `rendered` times, or gives up.
bool awaitReader(long rendered) {
    const ULONGLONG giveUpAt = GetTickCount64() + kReadPatienceMilliseconds;
    while (offer.rendered < rendered) {
        const ULONGLONG now = GetTickCount64();
        if (now >= giveUpAt) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(giveUpAt - now),
                                  QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    return true;
}

}  // namespace

// copy-links <text before the number> <count> [text after it]: the texts for the numbers 1 to
// <count>.
ExitCode copyLinks(Arguments arguments) {
    int count = 0;
    if (!parseInteger(arguments[1], count) || count < 1) {
        complain("usage: lornette_probe copy-links <text before the number> <count> [text after]");
        return kBadUsage;
    }
    const std::string before = utf8(arguments[0]);
    const std::string after = arguments.size() > 2 ? utf8(arguments[2]) : std::string();
    const HWND owner = createOwnerWindow();
    if (!owner) {
        complain("cannot create a window");
        return kNotThere;
    }
    LARGE_INTEGER started{};
    QueryPerformanceCounter(&started);
    int copied = 0;
    int read = 0;
    // A change that nobody reads is lost to the reader: the storm stops there.
    for (int link = 1; link <= count && read == copied; ++link) {
        if (offerText(owner, before + std::to_string(link) + after)) {
            ++copied;
            read += awaitReader(offer.rendered + 1) ? 1 : 0;
        }
    }
    const auto took = static_cast<long>(millisecondsSince(started));
    DestroyWindow(owner);
    printLine("copied " + std::to_string(copied) + " of " + std::to_string(count) + " in " +
              std::to_string(took) + " ms, " + std::to_string(read) + " read");
    return copied == count && read == count ? kDone : kNotThere;
}

// watch-answers <limit in ms> <stop file>
ExitCode watchAnswers(Arguments arguments) {
    int limit = 0;
    if (!parseInteger(arguments[0], limit) || limit < 1) {
        complain("usage: lornette_probe watch-answers <limit in ms> <stop file>");
        return kBadUsage;
    }
    const std::wstring& stopFile = arguments[1];
    long sent = 0;
    long late = 0;
    double longest = 0;
    while (GetFileAttributesW(stopFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const HWND mainWindow = findMainWindow();
        if (!mainWindow) {
            complain("no main window");
            return kNotThere;
        }
        LARGE_INTEGER before{};
        QueryPerformanceCounter(&before);
        DWORD_PTR result = 0;
        const bool answered = SendMessageTimeoutW(mainWindow, WM_NULL, 0, 0, SMTO_NORMAL,
                                                  static_cast<UINT>(limit), &result) != 0;
        const double took = millisecondsSince(before);
        ++sent;
        late += answered && took <= limit ? 0 : 1;
        longest = std::max(longest, took);
        Sleep(kAnswerPauseMilliseconds);
    }
    printLine("answers " + std::to_string(sent) + " late " + std::to_string(late) + " longest-ms " +
              std::to_string(static_cast<long>(longest)));
    return kDone;
}

}  // namespace probe
