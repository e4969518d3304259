#include "desktop_host/console/road_observer.h"

#include <algorithm>
#include <filesystem>

#include "desktop_host/console/desktop_texts.h"
#include "standins/resolver/resolver_standin.h"

namespace desktop_console {

namespace {

// The Downloads folder of the desktop's user, where the download manager saves its files.
constexpr const char* kDownloadsFolder = "C:\\Users\\User\\Downloads";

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

RoadLines RoadNews::inOrder(const DesktopTime& time) const {
    RoadLines ordered;
    for (const RoadLines* kind : {&copiedText, &starts, &timerInput, &dialogs, &ends, &downloads}) {
        ordered.insert(ordered.end(), kind->begin(), kind->end());
    }
    std::stable_sort(ordered.begin(), ordered.end(), [&](const RoadLine& a, const RoadLine& b) {
        return time.sinceOrigin(a.time) < time.sinceOrigin(b.time);
    });
    return ordered;
}

void CopiedTextWatch::clipboardChanged(std::size_t rows, bool programWatchesClipboard) {
    awaitsLink_ = true;
    rowsBefore_ = rows;
    programWatchesClipboard_ = programWatchesClipboard;
}

void CopiedTextWatch::observe(DWORD now, const Program& program,
                              resolver_standin::ResolverStandIn* resolver, RoadLines& lines) {
    const auto queries = resolver != nullptr ? resolver->takeQueries()
                                             : std::vector<resolver_standin::ResolverQuery>{};
    for (const resolver_standin::ResolverQuery& query : queries) {
        lines.push_back({now, "share link found: share " + query.shareId +
                                  (query.code.empty() ? ", no extraction code"
                                                      : ", extraction code " + query.code)});
        lines.push_back(
            {now, "the program asked the resolver: GET http://" + query.host + query.target});
        lines.push_back(
            {now, query.fileRows > 0
                      ? "the resolver answered a page of " + counted(query.fileRows, "file row")
                      : "the resolver answered a page without a file row: " +
                            quotedWithMeaning(query.notice)});
    }
    const bool linkSeen = !queries.empty();
    const HWND main = program.mainWindow();
    if (awaitsLink_ && !linkSeen && main != nullptr && listRows(main) == rowsBefore_) {
        lines.push_back({now, programWatchesClipboard_
                                  ? "no share link found in the clipboard: no request went out"
                                  : "the program did not read the clipboard: it joins the "
                                    "clipboard-viewer chain once its start-up notices are "
                                    "answered (\"ok\"); copy the text again then"});
    }
    if (main != nullptr && (awaitsLink_ || linkSeen)) {
        const std::size_t rows = listRows(main);
        if (rows > rowsBefore_) {
            lines.push_back({now, "the list got " + counted(rows - rowsBefore_, "row") + " (" +
                                      std::to_string(rows) + " in all)"});
        } else if (linkSeen) {
            lines.push_back({now, "the list got no row"});
        }
        rowsBefore_ = rows;
    }
    awaitsLink_ = false;
}

void StartedProcesses::observe(DWORD now, DWORD programProcess, RoadLines& starts,
                               RoadLines& ends) {
    for (const emu::control::ProcessEntry& process : emu::control::processList()) {
        if (process.commandLine.empty() || process.processId == programProcess) {
            continue;  // launched by the console, not started by a program
        }
        if (!contains(process.processId)) {
            order_.push_back(process.processId);
            names_[process.processId] =
                utf8(process.imagePath.substr(process.imagePath.find_last_of('\\') + 1)) +
                " (start " + std::to_string(order_.size()) + ")";
            starts.push_back({now, "the program started " + nameOf(process.processId) + ": " +
                                       utf8(process.commandLine)});
        }
        if (process.exitCode && !ended_.contains(process.processId)) {
            ended_.insert(process.processId);
            ends.push_back({now, nameOf(process.processId) + " ended with code " +
                                     std::to_string(*process.exitCode)});
        }
    }
}

void DialogWatch::observeDialogs(DWORD now, const StartedProcesses& started, RoadLines& lines) {
    std::set<HWND> shown;
    for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, nullptr, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (!started.contains(process) || !IsWindowVisible(window)) {
            continue;
        }
        shown.insert(window);
        if (titles_.try_emplace(window, windowText(window)).second) {
            const HWND text = FindWindowExA(window, nullptr, "Static", nullptr);
            lines.push_back({now, "dialog " + quotedText(titles_[window]) + " of " +
                                      started.nameOf(process) + " shown" +
                                      (text != nullptr && !windowText(text).empty()
                                           ? ": " + shownText(windowText(text))
                                           : "")});
            if (const HWND firstChild = GetWindow(window, GW_CHILD)) {
                emu::control::recordMessages(firstChild);
                keyTargets_.push_back({firstChild, window, 0});
            }
        }
    }
    for (const auto& [window, title] : titles_) {
        if (!shown.contains(window) && !gone_.contains(window)) {
            gone_.insert(window);
            lines.push_back({now, "dialog " + quotedText(title) + " gone"});
        }
    }
}

std::optional<std::string> DialogWatch::dialogOf(HWND window) const {
    for (const auto& [dialog, title] : titles_) {
        if (dialog == window || (IsWindow(window) && IsChild(dialog, window))) {
            return quotedText(title);
        }
    }
    // A first child the timer acted on may be gone with its dialog by the time it is seen.
    for (const KeyTarget& target : keyTargets_) {
        if (target.window == window) {
            return quotedText(titles_.at(target.dialog));
        }
    }
    return std::nullopt;
}

void DialogWatch::observeTimerInput(RoadLines& lines) {
    const auto input = emu::control::injectedInput();
    for (; inputSeen_ < input.size(); ++inputSeen_) {
        const emu::control::InjectedInput& click = input[inputSeen_];
        if (const auto title = dialogOf(click.target)) {
            lines.push_back({click.time, "the program's timer clicked dialog " + *title + " at " +
                                             std::to_string(click.at.x) + "," +
                                             std::to_string(click.at.y)});
        }
    }
    const auto requests = emu::control::foregroundRequests();
    const auto requestTimes = emu::control::foregroundRequestTimes();
    for (; foregroundRequestsSeen_ < requests.size(); ++foregroundRequestsSeen_) {
        if (const auto title = dialogOf(requests[foregroundRequestsSeen_])) {
            lines.push_back({requestTimes[foregroundRequestsSeen_],
                             "the program's timer brought dialog " + *title + " to the front"});
        }
    }
    for (KeyTarget& target : keyTargets_) {
        const auto posted = emu::control::postedMessages(target.window);
        for (; target.shown < posted.size(); ++target.shown) {
            const std::string key = keyText(posted[target.shown]);
            if (!key.empty()) {
                lines.push_back(
                    {posted[target.shown].time, "the program's timer " + key + " in dialog " +
                                                    quotedText(titles_.at(target.dialog))});
            }
        }
    }
}

void DownloadsWatch::observe(DWORD now, const StartedProcesses& started, RoadLines& lines) {
    if (started.empty()) {
        return;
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
        const auto seen = seen_.find(name);
        if (seen != seen_.end() && seen->second == size) {
            continue;
        }
        seen_[name] = size;
        lines.push_back({now, std::string(kDownloadsFolder) + "\\" + utf8(name) + " saved, " +
                                  std::to_string(size) + " bytes"});
    }
}

RoadObserver::RoadObserver(ConsoleOutput& output, const Program& program, const DesktopTime& time,
                           resolver_standin::ResolverStandIn* resolver)
    : output_(output), program_(program), time_(time), resolver_(resolver) {}

void RoadObserver::noteClipboardChange() {
    if (!program_.running()) {
        output_.print("no program reads the clipboard: the program is not running (\"start\")");
        return;
    }
    const HWND main = program_.mainWindow();
    // The program hears of clipboard changes through the viewer chain, which it joins after its
    // start-up notices.
    copiedText_.clipboardChanged(listRows(main),
                                 main != nullptr && emu::control::firstClipboardViewer() == main);
}

void RoadObserver::observe() {
    const DWORD now = GetTickCount();
    RoadNews news;
    copiedText_.observe(now, program_, resolver_, news.copiedText);
    started_.observe(now, program_.process(), news.starts, news.ends);
    // The dialogs first: a dialog's first child is watched for the timer's keys from then on.
    dialogs_.observeDialogs(now, started_, news.dialogs);
    dialogs_.observeTimerInput(news.timerInput);
    downloads_.observe(now, started_, news.downloads);
    for (const RoadLine& line : news.inOrder(time_)) {
        output_.print(line.text + ", " + time_.timeOf(line.time));
    }
}

}  // namespace desktop_console
