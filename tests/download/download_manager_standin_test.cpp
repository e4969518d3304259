// The road of a link from a ticked row to a file: the program hands the row to the download
// manager stand-in, which shows its details dialog from the start of its download until a click
// reaches the dialog's caption, stores the file in the downloads folder and, once both the click
// and the download's end have come, asks to be confirmed with Enter.
#include <chrono>
#include <map>
#include <sstream>

#include "download/standin_fixture.h"

namespace {

using namespace std::chrono_literals;
using test_support::captionPoint;
using test_support::className;
using test_support::cp936;
using test_support::fileContent;
using test_support::finishBox;
using test_support::isDetailsDialog;
using test_support::pointText;
using test_support::StandInTest;
using test_support::utf8;
using test_support::windowText;

class DownloadManagerStandInTest : public StandInTest {
  protected:
    void addTickedRow(const std::string& url, const std::string& fileName) {
        appendListRows({{url, fileName, "", lornette::resultList::kTicked}});
    }
    void pressDownload() {
        const HWND button = FindWindowExA(mainWindow(), nullptr, "Button", nullptr);
        PostMessageA(mainWindow(), WM_COMMAND, MAKELONG(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
};

// The text of the box's line that says how the download went.
std::string boxMessage(HWND box) {
    return utf8(windowText(FindWindowExA(box, nullptr, "Static", nullptr)));
}

TEST_F(DownloadManagerStandInTest,
       ShowsItsDetailsUntilItsCaptionIsClickedThenABoxThatEnterConfirms) {
    const std::string url = link("/files/report");
    const std::string fileName = cp936("年度 报告.txt");
    const StartedStandIn standIn = startStandIn(url, fileName);
    const HWND details = waitForDetailsDialog();
    ASSERT_NE(details, nullptr);
    DWORD owner = 0;
    GetWindowThreadProcessId(details, &owner);
    EXPECT_EQ(owner, standIn.id);
    EXPECT_EQ(finishBox(), nullptr);

    gate_.open();
    settle();
    EXPECT_TRUE(isDetailsDialog(details)) << "the download has ended, but no click has come";
    EXPECT_EQ(finishBox(), nullptr);

    emu::control::userClick(captionPoint(details));
    settle();
    EXPECT_FALSE(IsWindow(details));
    const HWND box = finishBox();
    ASSERT_NE(box, nullptr);
    const HWND first = GetWindow(box, GW_CHILD);
    ASSERT_EQ(className(first), "Button");
    EXPECT_NE(GetWindowLongPtrA(first, GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    EXPECT_EQ(boxMessage(box), "下载完成：年度 报告.txt");

    EXPECT_EQ(confirmAndWaitForExit(box, standIn.handle), 0u);
    EXPECT_FALSE(IsWindow(box));
    const std::string downloaded = std::string(kDownloads) + "\\" + fileName;
    EXPECT_EQ(fileContent(downloaded), "bytes of report");
    std::ostringstream received;
    received << "argument 0: " << kDownloaderPath << "\r\nargument 1: /d\r\nargument 2: " << url
             << "\r\nargument 3: /n\r\nargument 4: /f\r\nargument 5: " << fileName << "\r\n";
    EXPECT_EQ(fileContent(std::string(kRecords) + "\\" + fileName + ".received"), received.str());
    EXPECT_FALSE(PathFileExistsA((downloaded + ".received").c_str()))
        << "the records lie apart from the downloads";
}

// --- The box waits for both the click and the download's end ------------------------------------

struct BoxCase {
    const char* name;
    bool clickBeforeTheDownloadEnds;
    const char* path;
    const char* boxMessage;
    const char* fileContent;  // nullptr: no file
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class BoxTest : public StandInTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTest, ComesOnceBothTheCaptionClickAndTheDownloadsEndHaveComeAndSaysHowItWent) {
    const BoxCase& c = GetParam();
    const StartedStandIn standIn = startStandIn(link(c.path), "file.bin");
    const HWND details = waitForDetailsDialog();
    ASSERT_NE(details, nullptr);
    if (c.clickBeforeTheDownloadEnds) {
        emu::control::userClick(captionPoint(details));
        ASSERT_TRUE(waitUntilHidden(details));
        EXPECT_EQ(finishBox(), nullptr) << "the download has not ended yet";
        gate_.open();
        settle();
    } else {
        gate_.open();
        settle();
        EXPECT_TRUE(isDetailsDialog(details));
        EXPECT_EQ(finishBox(), nullptr) << "no click has come yet";
        emu::control::userClick(captionPoint(details));
        settle();
    }
    const HWND box = finishBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxMessage(box), c.boxMessage);
    EXPECT_EQ(confirmAndWaitForExit(box, standIn.handle), 0u);
    const std::string downloaded = std::string(kDownloads) + "\\file.bin";
    if (c.fileContent != nullptr) {
        EXPECT_EQ(fileContent(downloaded), c.fileContent);
    } else {
        EXPECT_FALSE(PathFileExistsA(downloaded.c_str()));
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, BoxTest,
                         ::testing::Values(BoxCase{"ClickFirstDownloadSucceeds", true,
                                                   "/files/part", "下载完成：file.bin",
                                                   "bytes of part"},
                                           BoxCase{"ClickFirstDownloadFails", true, "/missing",
                                                   "下载失败：file.bin", nullptr},
                                           BoxCase{"DownloadSucceedsFirst", false, "/files/whole",
                                                   "下载完成：file.bin", "bytes of whole"},
                                           BoxCase{"DownloadFailsFirst", false, "/missing",
                                                   "下载失败：file.bin", nullptr}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- With the program --------------------------------------------------------------------------

TEST_F(DownloadManagerStandInTest, TheProgramsTimerConfirmsTheStandInWithoutAnyoneAtTheKeyboard) {
    gate_.open();
    startQuietly();
    addTickedRow(link("/files/a"), "a.txt");
    addTickedRow(link("/files/b"), "b.txt");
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
    const std::string downloads = std::string(kDownloads) + "\\";
    EXPECT_EQ(fileContent(downloads + "a.txt"), "bytes of a");
    EXPECT_EQ(fileContent(downloads + "b.txt"), "bytes of b");
    EXPECT_TRUE(running());
}

TEST_F(DownloadManagerStandInTest, EachTimerTickClicksTheCaptionOfEveryDetailsDialogInItsPlace) {
    gate_.open();
    startQuietly();
    emu::control::useManualClock();
    addTickedRow(link("/files/a"), "a.txt");
    addTickedRow(link("/files/b"), "b.txt");
    pressDownload();
    settle();
    // Both downloads have ended, and with the clock standing still no tick has clicked.
    std::map<std::string, POINT> clickedAt;  // by file name
    for (const std::string name : {"a.txt", "b.txt"}) {
        const HWND details = FindWindowA("#32770", cp936("正在下载 " + name).c_str());
        ASSERT_TRUE(details != nullptr && isDetailsDialog(details)) << name;
        clickedAt[name] = captionPoint(details);
        EXPECT_EQ(WindowFromPoint(clickedAt[name]), details) << "another window hides " << name;
    }
    EXPECT_NE(pointText(clickedAt["a.txt"]), pointText(clickedAt["b.txt"]));
    EXPECT_EQ(finishBox(), nullptr);

    ASSERT_TRUE(emu::control::advanceClock(5000ms));
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << "a dialog of the stand-ins is left";
    for (const auto& [name, point] : clickedAt) {
        const std::string clicks = fileContent(std::string(kRecords) + "\\" + name + ".clicks");
        EXPECT_EQ(clicks.rfind("WM_NCLBUTTONDOWN 2 " + pointText(point) + "\r\n", 0), 0u)
            << name << ": " << clicks;
    }
}

}  // namespace
