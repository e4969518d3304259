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

    Gate gate_;
};

TEST_F(DownloadManagerStandInTest, ATickedRowBecomesAFileAfterTheDetailsDialogAndTheBox) {
    lornette::test::LoopbackHttpServer server([this](httplib::Server& routes) {
        routes.Get("/files/report", [this](const httplib::Request&, httplib::Response& response) {
            gate_.wait();
            response.set_content("the report's bytes", "application/octet-stream");
        });
    });
    standin::installDownloadManager(kDownloaderPath);
    startQuietly();
    const std::string link = server.url("/files/report");
    const std::string fileName = cp936("年度 报告.txt");
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.pszText = const_cast<char*>(link.c_str());
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(2);
    SendMessageA(resultList(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<char*>(fileName.c_str());
    SendMessageA(resultList(), LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    emu::control::takeEvents();

    const HWND button = FindWindowExA(mainWindow(), nullptr, "Button", nullptr);
    PostMessageA(mainWindow(), WM_COMMAND, MAKELONG(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    const HWND details = waitForDetailsDialog();
    ASSERT_NE(details, nullptr);
    DWORD standIn = 0;
    GetWindowThreadProcessId(details, &standIn);
    EXPECT_NE(standIn, process);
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
    ASSERT_TRUE(emu::control::waitForExit(standIn, 30s));
    EXPECT_EQ(emu::control::exitCode(standIn), 0u);
    EXPECT_FALSE(IsWindow(box));

    const std::string downloads = std::string(standin::kDownloadsFolder) + "\\" + fileName;
    EXPECT_EQ(fileContent(downloads), "the report's bytes");
    std::ostringstream received;
    received << "argument 0: " << kDownloaderPath << "\r\nargument 1: /d\r\nargument 2: " << link
             << "\r\nargument 3: /n\r\nargument 4: /f\r\nargument 5: " << fileName << "\r\n";
    EXPECT_EQ(fileContent(downloads + ".received"), received.str());
}

}  // namespace
