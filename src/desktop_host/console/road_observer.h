// The road of a copied link as the desktop shows it to someone watching from outside, with no
// hooks in the program: the query the resolver stand-in answered, the rows the list gained, the
// programs the program started, the dialogs those showed and the synthetic input that reached
// them, and the files that appeared in the Downloads folder. Each line carries the desktop's
// time, as "input" shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_time.h"
#include "desktop_host/console/program.h"

namespace resolver_standin {
class ResolverStandIn;
}  // namespace resolver_standin

namespace desktop_console {

struct RoadLine {
    DWORD time;  // on the desktop's clock
    std::string text;
};
using RoadLines = std::vector<RoadLine>;

// The road's lines of one look, each kind in its place.
struct RoadNews {
    RoadLines copiedText;  // the share link found, the resolver's answer, the list's new rows
    RoadLines starts;      // the programs the program started
    RoadLines timerInput;  // the input the program's timer sent their dialogs
    RoadLines dialogs;     // their dialogs shown and gone
    RoadLines ends;        // the programs ending
    RoadLines downloads;   // the files saved

    // Every line in the order of time; lines of one time in the order of the road, as above.
    RoadLines inOrder(const DesktopTime& time) const;
};

// What became of a copied text: the program's query and the resolver stand-in's answer, and the
// rows the list gained.
class CopiedTextWatch {
  public:
    // The clipboard changed while the program runs, its list holding `rows` rows.
    void clipboardChanged(std::size_t rows, bool programWatchesClipboard);
    void observe(DWORD now, const Program& program, resolver_standin::ResolverStandIn* resolver,
                 RoadLines& lines);

  private:
    bool awaitsLink_ = false;
    bool programWatchesClipboard_ = false;
    std::size_t rowsBefore_ = 0;
};

// The processes the program started (the download manager's starts), each named by its file name
// and the number of its start, which stay the same from run to run where process ids do not.
class StartedProcesses {
  public:
    void observe(DWORD now, DWORD programProcess, RoadLines& starts, RoadLines& ends);
    bool empty() const { return order_.empty(); }
    bool contains(DWORD processId) const { return names_.contains(processId); }
    // In the order they started.
    const std::vector<DWORD>& all() const { return order_; }
    // "IDMan.exe (start 2)".
    const std::string& nameOf(DWORD processId) const { return names_.at(processId); }

  private:
    std::vector<DWORD> order_;
    std::map<DWORD, std::string> names_;
    std::set<DWORD> ended_;
};

// The top-level windows of those processes coming and going, and the clicks, foreground requests
// and keys the program's timer sent them.
class DialogWatch {
  public:
    void observeDialogs(DWORD now, const StartedProcesses& started, RoadLines& lines);
    void observeTimerInput(RoadLines& lines);

  private:
    // The dialog's title, quoted with its meaning, for a window that is one of the dialogs or
    // inside one; none for any other.
    std::optional<std::string> dialogOf(HWND window) const;

    struct KeyTarget {
        HWND window = nullptr;  // a dialog's first child, where the timer posts its keys
        HWND dialog = nullptr;
        std::size_t shown = 0;  // its posted messages told already
    };
    std::map<HWND, std::string> titles_;  // every dialog seen, with the title it had then
    std::set<HWND> gone_;
    std::vector<KeyTarget> keyTargets_;
    std::size_t inputSeen_ = 0;
    std::size_t foregroundRequestsSeen_ = 0;
};

// The files that appear in the Downloads folder once the program has started a download manager;
// what is there before is the user's own.
class DownloadsWatch {
  public:
    void observe(DWORD now, const StartedProcesses& started, RoadLines& lines);

  private:
    std::map<std::string, std::uintmax_t> seen_;  // file name and size
};

class RoadObserver {
  public:
    // `resolver` may be null: the console runs no resolver stand-in.
    RoadObserver(ConsoleOutput& output, const Program& program, const DesktopTime& time,
                 resolver_standin::ResolverStandIn* resolver);

    // Another program changed the clipboard: the road's next look tells what became of it.
    void noteClipboardChange();
    // Prints what happened on the road since the last look.
    void observe();
    const StartedProcesses& startedProcesses() const { return started_; }

  private:
    ConsoleOutput& output_;
    const Program& program_;
    const DesktopTime& time_;
    resolver_standin::ResolverStandIn* resolver_;
    CopiedTextWatch copiedText_;
    StartedProcesses started_;
    DialogWatch dialogs_;
    DownloadsWatch downloads_;
};

}  // namespace desktop_console
