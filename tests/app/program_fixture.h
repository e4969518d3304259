// Runs the real program on the emulated desktop and acts as its user.
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_host/emulated_setup.h"
#include "download/download_manager.h"
#include "main_window/main_window.h"
#include "main_window/result_list.h"
#include "support/cp936.h"
#include "support/emulated_desktop.h"

namespace test_support {

// A message box as it came: its title and text in UTF-8, its type and its owner window.
struct Notice {
    std::string title;
    std::string text;
    UINT type = 0;
    HWND owner = nullptr;

    bool operator==(const Notice&) const = default;
    friend void PrintTo(const Notice& notice, std::ostream* out) {
        *out << '"' << notice.title << "\" \"" << notice.text << "\" type " << notice.type
             << " owner " << notice.owner;
    }
};

class ProgramTest : public EmulatedDesktopTest {
  protected:
    static constexpr std::chrono::milliseconds kSettleTimeout{5000};
    static constexpr const char* kDownloaderPath = "C:\\Program Files\\IDM\\IDMan.exe";

    // The download manager as installed: its registry value holds `value`.
    void registerDownloader(DWORD type, const std::string& value) {
        std::vector<std::uint8_t> bytes(value.begin(), value.end());
        bytes.push_back(0);
        registerDownloaderBytes(type, bytes);
    }
    void registerDownloaderBytes(DWORD type, const std::vector<std::uint8_t>& bytes) {
        emu::control::setRegistryValue(lornette::downloadManager::registryHive(),
                                       lornette::downloadManager::kRegistryKey, "", type, bytes);
    }
    static std::string documentsMarker() { return "C:\\Users\\User\\Documents\\ECX.CBA"; }

    void startProgram() {
        const auto setup = lornette::emulatedProgramSetup();
        process = emu::control::launchProcess(setup.imagePath, setup.entry);
        ASSERT_NE(process, 0u);
        settle();
    }

    void settle() { ASSERT_TRUE(emu::control::waitUntilIdle(kSettleTimeout)); }

    // Answers every message box with OK as it comes and returns them in order.
    std::vector<Notice> dismissNotices() {
        std::vector<Notice> notices;
        for (auto boxes = emu::control::openMessageBoxes(); !boxes.empty();
             boxes = emu::control::openMessageBoxes()) {
            const auto& box = boxes.front();
            notices.push_back({utf8(box.title), utf8(box.text), box.type, box.owner});
            emu::control::answerMessageBox(box.window, IDOK);
            settle();
        }
        return notices;
    }

    // A start with the download manager installed and the marker in place: no notice at all.
    void startQuietly() {
        registerDownloader(REG_SZ, kDownloaderPath);
        touch(documentsMarker());
        startProgram();
        ASSERT_TRUE(dismissNotices().empty());
    }

    static void touch(const std::string& windowsPath) {
        std::ofstream file(emu::control::hostPath(windowsPath));
        ASSERT_TRUE(file.good());
    }

    HWND mainWindow() const {
        return FindWindowExA(nullptr, nullptr, "LornetteMainWindow", nullptr);
    }
    HWND resultList() const {
        return FindWindowExA(mainWindow(), nullptr, "SysListView32", nullptr);
    }

    emu::control::TrayIconInfo onlyTrayIcon() const {
        const auto icons = emu::control::trayIcons();
        EXPECT_EQ(icons.size(), 1u);
        return icons.empty() ? emu::control::TrayIconInfo{} : icons.front();
    }

    void clickTray(emu::control::TrayClick click) {
        const auto icon = onlyTrayIcon();
        emu::control::clickTrayIcon(icon.window, icon.id, click);
        settle();
    }

    bool running() const { return !emu::control::exitCode(process).has_value(); }

    // Runs `work` on a new thread of the program, as the clipboard watcher starts its workers:
    // what the program's threads wait for lives in its own process. Ready once the work is done;
    // the thread ends with the program's process.
    std::future<void> startProgramThread(std::function<void()> work) const {
        std::future<void> done;
        emu::control::runOnThreadOf(mainWindow(), [&] { done = startThreadHere(std::move(work)); });
        return done;
    }
    // As startProgramThread, called on a thread of the program.
    static std::future<void> startThreadHere(std::function<void()> work) {
        struct Started {
            std::function<void()> work;
            std::promise<void> done;
        };
        auto started = std::make_unique<Started>();
        started->work = std::move(work);
        std::future<void> done = started->done.get_future();
        const HANDLE thread = CreateThread(
            nullptr, 0,
            [](LPVOID parameter) -> DWORD {
                const std::unique_ptr<Started> running(static_cast<Started*>(parameter));
                running->work();
                running->done.set_value();
                return 0;
            },
            started.release(), 0, nullptr);
        CloseHandle(thread);
        return done;
    }

    // A row for the program's result list: its cells and its check state as the program keeps it
    // (resultList::kTicked, kUnticked, or another state the program counts as not ticked).
    struct ListedRow {
        std::string link;
        std::string fileName;
        std::string size;
        int checkState = lornette::resultList::kUnticked;
    };
    // The result list of the run whose main window `main` is, as the run keeps it; on its GUI
    // thread.
    static lornette::resultList::ResultList& listOf(HWND main) {
        return lornette::mainWindowOf(main).list;
    }
    // Appends the rows to the program's result list as the resolver does, from a worker thread
    // of the program, then gives each row its check box on the GUI thread.
    void appendListRows(const std::vector<ListedRow>& rows) {
        std::vector<lornette::ResultRow> cells;
        for (const ListedRow& row : rows) {
            cells.push_back({row.link, row.fileName, row.size});
        }
        const HWND main = mainWindow();
        int first = 0;
        emu::control::runOnThreadOf(main,
                                    [&] { first = lornette::resultList::rowCount(listOf(main)); });
        auto appended = startProgramThread([&] { lornette::resultList::append(main, cells); });
        ASSERT_TRUE(finishes(appended));
        emu::control::runOnThreadOf(main, [&] {
            for (std::size_t row = 0; row < rows.size(); ++row) {
                lornette::resultList::setCheckState(listOf(main), first + static_cast<int>(row),
                                                    rows[row].checkState);
            }
        });
        settle();
    }
    // Whether work started on a thread of the program comes to its end. A manual clock moves a
    // shortest timer interval at a time meanwhile, for the program's timed turns.
    static ::testing::AssertionResult finishes(std::future<void>& done) {
        constexpr std::chrono::milliseconds kStep{USER_TIMER_MINIMUM};
        constexpr int kMostSteps = 6000;
        for (int step = 0; step < kMostSteps; ++step) {
            if (done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready ||
                (!emu::control::advanceClock(kStep) &&
                 done.wait_for(kStep) == std::future_status::ready)) {
                return ::testing::AssertionSuccess();
            }
        }
        return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "not done after " << kMostSteps << " steps";
    }

    DWORD process = 0;
};

}  // namespace test_support
