// The road of a link from a ticked row to a file: the program hands the row to the download
// manager stand-in, which shows its details dialog while it fetches the link, stores the file in
// the downloads folder and then asks to be confirmed with Enter.
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "app/program_fixture.h"
#include "download/download_command_line.h"
#include "download_manager_standin/download_manager_standin.h"
#include "platform/http_request_object/loopback_servers.h"

namespace {

using namespace std::chrono_literals;
using test_support::cp936;
using test_support::ProgramTest;
using test_support::utf8;

// Holds every answer back until released, so that the download is seen in progress.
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

std::string windowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string className(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string fileContent(const std::string& windowsPath) {
    std::ifstream file(emu::control::hostPath(windowsPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A visible dialog with a direct child button of that title, as the automation looks for it.
bool isDetailsDialog(HWND window) {
    if (!IsWindowVisible(window) || className(window) != "#32770") {
        return false;
    }
    const HWND button = FindWindowExA(window, nullptr, "Button", nullptr);
    return button != nullptr && utf8(windowText(button)) == "<< 隐藏细节";
}

class DownloadManagerStandInTest : public ProgramTest {
  protected:
    void TearDown() override {
        gate_.open();
        ProgramTest::TearDown();
    }

    HWND waitForDetailsDialog() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& event : emu::control::takeEvents(1s)) {
                if (event.kind == emu::control::DesktopEvent::Kind::WindowShown &&
                    isDetailsDialog(event.window)) {
                    return event.window;
                }
            }
        }
        return nullptr;
    }

    void addTickedRow(const std::string& link, const std::string& fileName) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.pszText = const_cast<char*>(link.c_str());
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(2);
        SendMessageA(resultList(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(fileName.c_str());
        SendMessageA(resultList(), LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    }
    void pressDownload() {
        const HWND button = FindWindowExA(mainWindow(), nullptr, "Button", nullptr);
        PostMessageA(mainWindow(), WM_COMMAND, MAKELONG(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }

    Gate gate_;
};

TEST_F(DownloadManagerStandInTest, ShowsItsDetailsWhileItDownloadsThenABoxThatEnterConfirms) {
    lornette::test::LoopbackHttpServer server([this](httplib::Server& routes) {
        routes.Get("/files/report", [this](const httplib::Request&, httplib::Response& response) {
            gate_.wait();
            response.set_content("the report's bytes", "application/octet-stream");
        });
    });
    standin::installDownloadManager(kDownloaderPath);
    const std::string link = server.url("/files/report");
    const std::string fileName = cp936("年度 报告.txt");
    // Started as the hand-off starts it, without the program and its timer around.
    std::string commandLine = lornette::downloadCommandLine(kDownloaderPath, link, fileName);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &started));
    CloseHandle(started.hThread);
    const DWORD standIn = started.dwProcessId;
    const HWND details = waitForDetailsDialog();
    ASSERT_NE(details, nullptr);
    DWORD owner = 0;
    GetWindowThreadProcessId(details, &owner);
    EXPECT_EQ(owner, standIn);
    EXPECT_EQ(FindWindowA("#32770", "Internet Download Manager"), nullptr);

    gate_.open();
    settle();
    EXPECT_FALSE(IsWindow(details));
    const HWND box = FindWindowA("#32770", "Internet Download Manager");
    ASSERT_NE(box, nullptr);
    const HWND first = GetWindow(box, GW_CHILD);
    ASSERT_EQ(className(first), "Button");
    EXPECT_NE(GetWindowLongPtrA(first, GWL_STYLE) & BS_DEFPUSHBUTTON, 0);

    // Enter on the box's first child, as the automation presses it.
    PostMessageA(first, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(WaitForSingleObject(started.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(IsWindow(box));

    const std::string downloads = std::string(standin::kDownloadsFolder) + "\\" + fileName;
    EXPECT_EQ(fileContent(downloads), "the report's bytes");
    std::ostringstream received;
    received << "argument 0: " << kDownloaderPath << "\r\nargument 1: /d\r\nargument 2: " << link
             << "\r\nargument 3: /n\r\nargument 4: /f\r\nargument 5: " << fileName << "\r\n";
    EXPECT_EQ(fileContent(downloads + ".received"), received.str());
}

TEST_F(DownloadManagerStandInTest, TheProgramsTimerConfirmsTheStandInWithoutAnyoneAtTheKeyboard) {
    gate_.open();
    lornette::test::LoopbackHttpServer server([](httplib::Server& routes) {
        routes.Get("/files/a", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("first", "text/plain");
        });
        routes.Get("/files/b", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("second", "text/plain");
        });
    });
    standin::installDownloadManager(kDownloaderPath);
    startQuietly();
    addTickedRow(server.url("/files/a"), "a.txt");
    addTickedRow(server.url("/files/b"), "b.txt");
    emu::control::takeEvents();
    pressDownload();

    int standInsEnded = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (standInsEnded < 2 && std::chrono::steady_clock::now() < deadline) {
        for (const auto& event : emu::control::takeEvents(1s)) {
            if (event.kind == emu::control::DesktopEvent::Kind::ProcessEnded &&
                event.processId != process) {
                EXPECT_EQ(event.exitCode, 0u);
                ++standInsEnded;
            }
        }
    }
    EXPECT_EQ(standInsEnded, 2);
    const std::string downloads = std::string(standin::kDownloadsFolder) + "\\";
    EXPECT_EQ(fileContent(downloads + "a.txt"), "first");
    EXPECT_EQ(fileContent(downloads + "b.txt"), "second");
    EXPECT_TRUE(running());
}

}  // namespace
