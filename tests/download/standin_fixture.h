// The download manager stand-in on the emulated desktop, started as the hand-off starts it, against
// a loopback server whose answers are held back until the test lets them go.
#pragma once

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "app/program_fixture.h"
#include "download/download_command_line.h"
#include "platform/http_request_object/loopback_servers.h"
#include "standins/download_manager/standin_install.h"
#include "standins/download_manager/standin_request.h"

namespace test_support {

// Holds every answer back until released, so that a download is seen in progress.
class Gate {
  public:
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    void open() {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

inline std::string windowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

inline std::string className(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

inline std::string fileContent(const std::string& windowsPath) {
    std::ifstream file(emu::control::hostPath(windowsPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A visible dialog with a direct child button of that title, as the automation looks for it.
inline bool isDetailsDialog(HWND window) {
    if (!IsWindowVisible(window) || className(window) != "#32770") {
        return false;
    }
    const HWND button = FindWindowExA(window, nullptr, "Button", nullptr);
    return button != nullptr && utf8(windowText(button)) == "<< 隐藏细节";
}

inline HWND finishBox() {
    return FindWindowA("#32770", "Internet Download Manager");
}

// The point the program's timer clicks: the client point 371,-14, in the caption strip.
inline POINT captionPoint(HWND dialog) {
    POINT point{371, -14};
    ClientToScreen(dialog, &point);
    return point;
}

inline std::string pointText(POINT point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

class StandInTest : public ProgramTest {
  protected:
    static constexpr const char* kDownloads = standin::kDownloadsFolder;
    static constexpr const char* kRecords = standin::kRecordsFolder;

    StandInTest()
        : server_([this](httplib::Server& routes) {
              routes.Get(R"(/files/(.+))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             gate_.wait();
                             response.set_content("bytes of " + request.matches[1].str(),
                                                  "application/octet-stream");
                         });
              routes.Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
                  gate_.wait();
                  response.status = 404;
              });
          }) {}

    void SetUp() override {
        ProgramTest::SetUp();
        standin::installDownloadManager(kDownloaderPath);
    }
    void TearDown() override {
        gate_.open();
        for (const HANDLE standIn : started_) {
            CloseHandle(standIn);
        }
        ProgramTest::TearDown();
    }

    std::string link(const std::string& path) const { return server_.url(path); }

    // The argument record of a start with the hand-off's command line.
    static std::vector<std::string> argumentsFor(const std::string& url,
                                                 const std::string& fileName) {
        return {kDownloaderPath, "/d", url, "/n", "/f", fileName};
    }

    struct StartedStandIn {
        HANDLE handle = nullptr;  // closed by the fixture
        DWORD id = 0;
    };
    // Starts the stand-in as the hand-off does; the desktop's reset ends it.
    StartedStandIn startStandIn(const std::string& url, const std::string& fileName) {
        std::string commandLine = lornette::downloadCommandLine(kDownloaderPath, url, fileName);
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &started));
        CloseHandle(started.hThread);
        started_.push_back(started.hProcess);
        return {started.hProcess, started.dwProcessId};
    }

    // The next `count` details dialogs that come up, in the order they came; fewer after a
    // generous while.
    static std::vector<HWND> waitForDetailsDialogs(std::size_t count) {
        std::vector<HWND> dialogs;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (dialogs.size() < count && std::chrono::steady_clock::now() < deadline) {
            for (const auto& event : emu::control::takeEvents(std::chrono::seconds(1))) {
                if (event.kind == emu::control::DesktopEvent::Kind::WindowShown &&
                    isDetailsDialog(event.window)) {
                    dialogs.push_back(event.window);
                }
            }
        }
        return dialogs;
    }
    static HWND waitForDetailsDialog() {
        const std::vector<HWND> dialogs = waitForDetailsDialogs(1);
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    // Waits until the window has gone from the screen; false after a generous while.
    static bool waitUntilHidden(HWND window) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (IsWindowVisible(window) && std::chrono::steady_clock::now() < deadline) {
            for (const auto& event : emu::control::takeEvents(std::chrono::seconds(1))) {
                if (event.kind == emu::control::DesktopEvent::Kind::WindowHidden &&
                    event.window == window) {
                    return true;
                }
            }
        }
        return !IsWindowVisible(window);
    }

    // Enter on the box's first child, as the automation presses it, and the stand-in's exit code.
    static DWORD confirmAndWaitForExit(HWND box, HANDLE process) {
        PostMessageA(GetWindow(box, GW_CHILD), WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process, &code);
        return code;
    }

    Gate gate_;

  private:
    test_support::LoopbackHttpServer server_;
    std::vector<HANDLE> started_;
};

}  // namespace test_support
