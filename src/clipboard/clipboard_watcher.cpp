#include "clipboard/clipboard_watcher.h"

#include <algorithm>

#include "clipboard/link_extractor.h"
#include "clipboard/query_turns.h"
#include "main_window/main_window.h"
#include "platform/handle_owners.h"

namespace lornette::clipboardWatcher {

WNDPROC previousWindowProc = nullptr;
HWND nextViewer = nullptr;

namespace {

// All of it belongs to the GUI thread.
struct ChainWatch {
    bool installed = false;
    // The clipboard's sequence number when the last update message came.
    DWORD announcedSequence = 0;
    // A tick saw a change that no update message had announced.
    bool changeUnannounced = false;
    bool updateSinceThen = false;
    // Inside SetClipboardViewer: the update message it sends is ours alone.
    bool joining = false;
    // Passing an update on; a chain that leads back here must not make it go round again.
    bool passingOn = false;
};
ChainWatch watch;

// The clipboard workers, counted on the GUI thread: started here, ended by their message.
struct Workers {
    int alive = 0;
    bool changeWaiting = false;
};
Workers workers;

void onWorkerEnded() {
    workers.alive = std::max(workers.alive - 1, 0);
    startWaitingWorker();
}

void noteUpdate() {
    watch.announcedSequence = GetClipboardSequenceNumber();
    watch.updateSinceThen = true;
}

void passOnUpdate(HWND window) {
    if (watch.joining || watch.passingOn || nextViewer == nullptr || nextViewer == window) {
        return;
    }
    watch.passingOn = true;
    SendMessageA(nextViewer, WM_DRAWCLIPBOARD, 0, 0);
    watch.passingOn = false;
}

// The removed window's predecessor takes its successor; everyone else passes the news on.
void followChainChange(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto removed = reinterpret_cast<HWND>(wParam);
    if (removed == nextViewer) {
        nextViewer = reinterpret_cast<HWND>(lParam);
    } else if (removed != window && nextViewer != nullptr && nextViewer != window) {
        SendMessageA(nextViewer, WM_CHANGECBCHAIN, wParam, lParam);
    }
}

void joinInFront(HWND window) {
    watch.joining = true;
    nextViewer = SetClipboardViewer(window);
    watch.joining = false;
}

}  // namespace

void install() {
    const HWND window = mainWindow;
    workers = Workers{};
    watch.announcedSequence = GetClipboardSequenceNumber();
    nextViewer = SetClipboardViewer(window);
    previousWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watcherWindowProc)));
    watch.installed = true;
}

LRESULT CALLBACK watcherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWCLIPBOARD) {
        workers.changeWaiting = true;
        startWaitingWorker();
        noteUpdate();
        passOnUpdate(window);
    } else if (message == queryTurns::kTakeTurnMessage) {
        return queryTurns::onTakeTurn(lParam);
    } else if (message == queryTurns::kTurnEndedMessage) {
        return queryTurns::onTurnEnded(lParam);
    } else if (message == kWorkerEndedMessage) {
        onWorkerEnded();
        return 0;
    } else if (message == WM_CHANGECBCHAIN) {
        followChainChange(window, wParam, lParam);
    }
    return CallWindowProcA(previousWindowProc, window, message, wParam, lParam);
}

void uninstall() {
    watch.installed = false;
    ChangeClipboardChain(mainWindow, nextViewer);
}

void noticeMissedChanges() {
    if (!watch.installed) {
        return;
    }
    if (GetClipboardSequenceNumber() == watch.announcedSequence) {
        watch.changeUnannounced = false;
        return;
    }
    if (!watch.changeUnannounced || watch.updateSinceThen) {
        watch.changeUnannounced = true;
        watch.updateSinceThen = false;
        return;
    }
    // Cut off: leave the old place, whose predecessor does not pass messages on, and join in
    // front. Joining sends the update message, whose worker reads the change that was missed.
    watch.changeUnannounced = false;
    ChangeClipboardChain(mainWindow, nextViewer);
    joinInFront(mainWindow);
}

void startWaitingWorker() {
    if (!workers.changeWaiting || workers.alive >= kMostWorkersAtOnce) {
        return;
    }
    // The worker runs on without its handle.
    const KernelHandleOwner thread(CreateThread(nullptr, kWorkerStackReservation, LinkExtractor,
                                                nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                                nullptr));
    if (thread) {
        ++workers.alive;
        workers.changeWaiting = false;
    }
}

}  // namespace lornette::clipboardWatcher
