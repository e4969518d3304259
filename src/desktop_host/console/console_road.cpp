// The road of a copied link as the desktop shows it to someone watching from outside: the query
// the resolver stand-in answered, the rows the list gained, the programs the program started,
// the dialogs those showed and the synthetic input that reached them, and the files that appeared
// in the Downloads folder. Each line carries the desktop's time, as "input" shows it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "desktop_host/console/console_glossary.h"
#include "desktop_host/console/console_session.h"
#include "desktop_host/console/resolver_standin.h"

namespace desktop_console {

namespace {

// The Downloads folder of the desktop's user, where the download manager saves its files.
constexpr const char* kDownloadsFolder = "C:\\Users\\User\\Downloads";

std::string utf8(const std::string& ansiText) {
    return emu::control::utf8FromAnsi(ansiText);
}

std::string titleOf(HWND window) {
    char title[256] = {};
    GetWindowTextA(window, title, sizeof(title));
    return title;
}

std::size_t listRows(HWND main) {
    return emu::control::listRows(FindWindowExA(main, nullptr, WC_LISTVIEWA, nullptr)).size();
}

// "1 row", "3 rows".
std::string counted(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string keyText(const emu::control::RecordedMessage& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        return "pressed Enter";
    }
    if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
        return {};  // the key's release belongs to its press
    }
    return "posted message " + std::to_string(message.message) + " (key " +
           std::to_string(message.wParam) + ")";
}

}  // namespace

void Session::noteClipboardChange() {
    if (!program_.running()) {
        output_.print("no program reads the clipboard: the program is not running (\"start\")");
        return;
    }
    const HWND main = program_.mainWindow();
    roadAwaitsLink_ = true;
    rowsBeforeCopy_ = listRows(main);
    // The program hears of clipboard changes through the viewer chain, which it joins after its
    // start-up notices.
    programWatchesClipboard_ = main != nullptr && emu::control::firstClipboardViewer() == main;
}

void Session::observeRoad() {
    const DWORD now = GetTickCount();
    // Lines of one time come in the order of the road: the link, the programs started, the
    // input that reached their dialogs, the dialogs coming and going, the programs ending, files.
    std::vector<RoadLines> lines(6);
    observeResolver(now, lines[0]);
    observeDownloadManagers(now, lines[1], lines[4]);
    observeDialogs(now, lines[3]);
    observeTimerInput(lines[2]);
    observeDownloads(now, lines[5]);
    RoadLines ordered;
    for (const RoadLines& part : lines) {
        ordered.insert(ordered.end(), part.begin(), part.end());
    }
    std::stable_sort(ordered.begin(), ordered.end(), [this](const auto& a, const auto& b) {
        return time_.sinceOrigin(a.first) < time_.sinceOrigin(b.first);
    });
    for (const auto& [time, text] : ordered) {
        output_.print(text + ", " + time_.timeOf(time));
    }
}

void Session::observeResolver(DWORD now, RoadLines& lines) {
    const auto queries =
        resolverStandIn_ ? resolverStandIn_->takeQueries() : std::vector<ResolverQuery>{};
    for (const ResolverQuery& query : queries) {
        lines.emplace_back(now, "share link found: share " + query.shareId +
                                    (query.code.empty() ? ", no extraction code"
                                                        : ", extraction code " + query.code));
        lines.emplace_back(
            now, "the program asked the resolver: GET http://" + query.host + query.target);
        lines.emplace_back(
            now, query.fileRows > 0
                     ? "the resolver answered a page of " + counted(query.fileRows, "file row")
                     : "the resolver answered a page without a file row: " +
                           quotedWithMeaning(query.notice));
    }
    const bool linkSeen = !queries.empty();
    const HWND main = program_.mainWindow();
    if (roadAwaitsLink_ && !linkSeen && main != nullptr && listRows(main) == rowsBeforeCopy_) {
        lines.emplace_back(now, programWatchesClipboard_
                                    ? "no share link found in the clipboard: no request went out"
                                    : "the program did not read the clipboard: it joins the "
                                      "clipboard-viewer chain once its start-up notices are "
                                      "answered (\"ok\"); copy the text again then");
    }
    if (main != nullptr && (roadAwaitsLink_ || linkSeen)) {
        const std::size_t rows = listRows(main);
        if (rows > rowsBeforeCopy_) {
            lines.emplace_back(now, "the list got " + counted(rows - rowsBeforeCopy_, "row") +
                                        " (" + std::to_string(rows) + " in all)");
        } else if (linkSeen) {
            lines.emplace_back(now, "the list got no row");
        }
        rowsBeforeCopy_ = rows;
    }
    roadAwaitsLink_ = false;
}

// The program's file name and the number of its start, which stays the same from run to run
// where process ids do not.
std::string Session::imageOf(const emu::control::ProcessEntry& process) const {
    const auto start =
        std::find(startedProcesses_.begin(), startedProcesses_.end(), process.processId) -
        startedProcesses_.begin() + 1;
    return utf8(process.imagePath.substr(process.imagePath.find_last_of('\\') + 1)) + " (start " +
           std::to_string(start) + ")";
}

bool Session::startedByProgram(DWORD processId) const {
    return std::find(startedProcesses_.begin(), startedProcesses_.end(), processId) !=
           startedProcesses_.end();
}

void Session::observeDownloadManagers(DWORD now, RoadLines& starts, RoadLines& ends) {
    for (const emu::control::ProcessEntry& process : emu::control::processList()) {
        if (process.commandLine.empty() || process.processId == program_.process()) {
            continue;  // launched by the console, not started by a program
        }
        if (!startedByProgram(process.processId)) {
            startedProcesses_.push_back(process.processId);
            startedImages_[process.processId] = imageOf(process);
            starts.emplace_back(
                now, "the program started " + imageOf(process) + ": " + utf8(process.commandLine));
        }
        if (process.exitCode && !endedProcesses_.contains(process.processId)) {
            endedProcesses_.insert(process.processId);
            ends.emplace_back(
                now, imageOf(process) + " ended with code " + std::to_string(*process.exitCode));
        }
    }
}

void Session::observeDialogs(DWORD now, RoadLines& lines) {
    std::set<HWND> shown;
    for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, nullptr, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (!startedByProgram(process) || !IsWindowVisible(window)) {
            continue;
        }
        shown.insert(window);
        if (roadDialogs_.try_emplace(window, titleOf(window)).second) {
            const HWND text = FindWindowExA(window, nullptr, "Static", nullptr);
            lines.emplace_back(now, "dialog " + quotedWithMeaning(utf8(roadDialogs_[window])) +
                                        " of " + startedImages_[process] + " shown" +
                                        (text != nullptr && !titleOf(text).empty()
                                             ? ": " + withMeaning(utf8(titleOf(text)))
                                             : ""));
            if (const HWND firstChild = GetWindow(window, GW_CHILD)) {
                emu::control::recordMessages(firstChild);
                roadKeyTargets_.push_back({firstChild, window, 0});
            }
        }
    }
    for (auto& [window, title] : roadDialogs_) {
        if (!shown.contains(window) && !goneDialogs_.contains(window)) {
            goneDialogs_.insert(window);
            lines.emplace_back(now, "dialog " + quotedWithMeaning(utf8(title)) + " gone");
        }
    }
}

void Session::observeTimerInput(RoadLines& lines) {
    const auto dialogTitle = [this](HWND window) -> std::optional<std::string> {
        for (const auto& [dialog, title] : roadDialogs_) {
            if (dialog == window || (IsWindow(window) && IsChild(dialog, window))) {
                return quotedWithMeaning(utf8(title));
            }
        }
        // A first child the timer acted on may be gone with its dialog by the time it is seen.
        for (const RoadKeyTarget& target : roadKeyTargets_) {
            if (target.window == window) {
                return quotedWithMeaning(utf8(roadDialogs_[target.dialog]));
            }
        }
        return std::nullopt;
    };
    const auto input = emu::control::injectedInput();
    for (; roadInputSeen_ < input.size(); ++roadInputSeen_) {
        const emu::control::InjectedInput& click = input[roadInputSeen_];
        if (const auto title = dialogTitle(click.target)) {
            lines.emplace_back(click.time, "the program's timer clicked dialog " + *title + " at " +
                                               std::to_string(click.at.x) + "," +
                                               std::to_string(click.at.y));
        }
    }
    const auto requests = emu::control::foregroundRequests();
    const auto requestTimes = emu::control::foregroundRequestTimes();
    for (; roadForegroundSeen_ < requests.size(); ++roadForegroundSeen_) {
        if (const auto title = dialogTitle(requests[roadForegroundSeen_])) {
            lines.emplace_back(requestTimes[roadForegroundSeen_],
                               "the program's timer brought dialog " + *title + " to the front");
        }
    }
    for (RoadKeyTarget& target : roadKeyTargets_) {
        const auto posted = emu::control::postedMessages(target.window);
        for (; target.shown < posted.size(); ++target.shown) {
            const std::string key = keyText(posted[target.shown]);
            if (!key.empty()) {
                lines.emplace_back(posted[target.shown].time,
                                   "the program's timer " + key + " in dialog " +
                                       quotedWithMeaning(utf8(roadDialogs_[target.dialog])));
            }
        }
    }
}

void Session::observeDownloads(DWORD now, RoadLines& lines) {
    if (startedProcesses_.empty()) {
        return;  // what is there before a download is the user's own
    }
    const std::filesystem::path folder = emu::control::hostPath(kDownloadsFolder);
    std::error_code error;
    std::map<std::string, std::uintmax_t> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) {
            files[it->path().filename().string()] = it->file_size(error);
        }
    }
    for (const auto& [name, size] : files) {
        const auto seen = downloadsSeen_.find(name);
        if (seen != downloadsSeen_.end() && seen->second == size) {
            continue;
        }
        downloadsSeen_[name] = size;
        lines.emplace_back(now, std::string(kDownloadsFolder) + "\\" + utf8(name) + " saved, " +
                                    std::to_string(size) + " bytes");
    }
}

}  // namespace desktop_console
