#include "clipboard/clipboard_watcher.h"

#include <algorithm>

#include "clipboard/link_extractor.h"
#include "clipboard/query_turns.h"
#include "platform/handle_owners.h"

namespace lornette::clipboardWatcher {

namespace {

Watcher& watcherOf(HWND window) {
    return *static_cast<Watcher*>(GetPropA(window, kWatcherProperty));
}

void onWorkerEnded(Watcher& watcher) {
    watcher.workersAlive = std::max(watcher.workersAlive - 1, 0);
    startWaitingWorker(watcher);
}

void noteUpdate(Watcher& watcher) {
    watcher.announcedSequence = GetClipboardSequenceNumber();
    watcher.updateSinceThen = true;
}

void passOnUpdate(Watcher& watcher, HWND window) {
    if (watcher.joining || watcher.passingOn || watcher.nextViewer == nullptr ||
        watcher.nextViewer == window) {
        return;
    }
    watcher.passingOn = true;
    SendMessageA(watcher.nextViewer, WM_DRAWCLIPBOARD, 0, 0);
    watcher.passingOn = false;
}

// The removed window's predecessor takes its successor; everyone else passes the news on.
void followChainChange(Watcher& watcher, HWND window, WPARAM wParam, LPARAM lParam) {
    const auto removed = reinterpret_cast<HWND>(wParam);
    if (removed == watcher.nextViewer) {
        watcher.nextViewer = reinterpret_cast<HWND>(lParam);
    } else if (removed != window && watcher.nextViewer != nullptr && watcher.nextViewer != window) {
        SendMessageA(watcher.nextViewer, WM_CHANGECBCHAIN, wParam, lParam);
    }
}

void joinInFront(Watcher& watcher) {
    watcher.joining = true;
    watcher.nextViewer = SetClipboardViewer(watcher.window);
    watcher.joining = false;
}

}  // namespace

void install(Watcher& watcher, HWND window) {
    expectGuiThread(watcher.guiThread, "clipboardWatcher::install");
    watcher.window = window;
    watcher.workersAlive = 0;
    watcher.changeWaiting = false;
    watcher.announcedSequence = GetClipboardSequenceNumber();
    SetPropA(window, kWatcherProperty, &watcher);
    watcher.nextViewer = SetClipboardViewer(window);
    watcher.previousWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watcherWindowProc)));
    watcher.installed = true;
}

LRESULT CALLBACK watcherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Watcher& watcher = watcherOf(window);
    expectGuiThread(watcher.guiThread, "clipboardWatcher::watcherWindowProc");
    if (message == WM_DRAWCLIPBOARD) {
        watcher.changeWaiting = true;
        startWaitingWorker(watcher);
        noteUpdate(watcher);
        passOnUpdate(watcher, window);
    } else if (message == queryTurns::kTakeTurnMessage) {
        return queryTurns::onTakeTurn(watcher.turns, lParam);
    } else if (message == queryTurns::kTurnEndedMessage) {
        return queryTurns::onTurnEnded(watcher.turns, lParam);
    } else if (message == kWorkerEndedMessage) {
        onWorkerEnded(watcher);
        return 0;
    } else if (message == WM_CHANGECBCHAIN) {
        followChainChange(watcher, window, wParam, lParam);
    } else if (message == WM_NCDESTROY) {
        // The window's last message: it lets go of the record as it goes.
        RemovePropA(window, kWatcherProperty);
    }
    return CallWindowProcA(watcher.previousWindowProc, window, message, wParam, lParam);
}

void uninstall(Watcher& watcher) {
    expectGuiThread(watcher.guiThread, "clipboardWatcher::uninstall");
    watcher.installed = false;
    ChangeClipboardChain(watcher.window, watcher.nextViewer);
}

void noticeMissedChanges(Watcher& watcher) {
    expectGuiThread(watcher.guiThread, "clipboardWatcher::noticeMissedChanges");
    if (!watcher.installed) {
        return;
    }
    if (GetClipboardSequenceNumber() == watcher.announcedSequence) {
        watcher.changeUnannounced = false;
        return;
    }
    if (!watcher.changeUnannounced || watcher.updateSinceThen) {
        watcher.changeUnannounced = true;
        watcher.updateSinceThen = false;
        return;
    }
    // Cut off: leave the old place, whose predecessor does not pass messages on, and join in
    // front. Joining sends the update message, whose worker reads the change that was missed.
    watcher.changeUnannounced = false;
    ChangeClipboardChain(watcher.window, watcher.nextViewer);
    joinInFront(watcher);
}

void startWaitingWorker(Watcher& watcher) {
    expectGuiThread(watcher.guiThread, "clipboardWatcher::startWaitingWorker");
    if (!watcher.changeWaiting || watcher.workersAlive >= kMostWorkersAtOnce) {
        return;
    }
    // The worker runs on without its handle; it gets the main window's.
    const KernelHandleOwner thread(CreateThread(nullptr, kWorkerStackReservation, LinkExtractor,
                                                watcher.window, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                                nullptr));
    if (thread) {
        ++watcher.workersAlive;
        watcher.changeWaiting = false;
    }
}

}  // namespace lornette::clipboardWatcher
