// The result list's commands on the real program: the list menu, ticking every row, and handing
// ticked rows to the download manager.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "app/program_fixture.h"
#include "download/download_launcher.h"
#include "download/download_manager.h"
#include "download/safe_file_name.h"
#include "support/host_programs.h"

namespace {

using namespace std::chrono_literals;
using test_support::cp936;
using test_support::ProgramTest;
using test_support::utf8;

using lornette::resultList::kTicked;
using lornette::resultList::kUnticked;
// Check states the program counts as not ticked: a row without a check box (no state image) and
// one with a state image of its own.
constexpr int kNoCheckBox = kUnticked - 1;
constexpr int kImageOfItsOwn = kTicked + 1;

struct Row {
    std::string link;
    std::string fileName;
    int checkState;
};

class DownloadLauncherTest : public ProgramTest {
  protected:
    // The download manager as a program of the desktop that notes its command line and ends.
    void installRecordingDownloader() {
        emu::control::registerImage(kDownloaderPath, [this] {
            const std::lock_guard<std::mutex> guard(mutex_);
            commandLines_.push_back(GetCommandLineA());
            return 0;
        });
    }
    std::vector<std::string> commandLines() {
        const std::lock_guard<std::mutex> guard(mutex_);
        return commandLines_;
    }
    static std::string commandLineFor(const std::string& link, const std::string& fileName) {
        return std::string("\"") + kDownloaderPath + "\" /d \"" + link + "\" /n /f \"" + fileName +
               "\"";
    }

    void addRows(const std::vector<Row>& rows) {
        std::vector<ListedRow> listed;
        for (const Row& row : rows) {
            listed.push_back({row.link, row.fileName, "", row.checkState});
        }
        appendListRows(listed);
    }
    std::vector<emu::control::ListRow> rows() const { return emu::control::listRows(resultList()); }
    // The check state of each row as the list shows it: its state image index minus one.
    std::vector<int> checkStates() const {
        std::vector<int> states;
        for (const auto& row : rows()) {
            states.push_back(static_cast<int>(row.stateImage) - 1);
        }
        return states;
    }

    // Shows the window when hidden and clicks the button "下载" with the mouse, `clicks` times in a
    // row.
    void pressDownload(int clicks = 1) {
        if (!IsWindowVisible(mainWindow())) {
            clickTray(emu::control::TrayClick::Left);
        }
        RECT rect{};
        GetWindowRect(downloadButton(), &rect);
        for (int click = 0; click < clicks; ++click) {
            emu::control::userClick({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        }
        settle();
    }
    HWND downloadButton() const { return FindWindowExA(mainWindow(), nullptr, "Button", nullptr); }
    static std::ptrdiff_t received(HWND window, UINT message) {
        const auto messages = emu::control::recordedMessages(window);
        return std::count_if(messages.begin(), messages.end(),
                             [&](const auto& m) { return m.message == message; });
    }
    void rightClickList() {
        if (!IsWindowVisible(mainWindow())) {
            clickTray(emu::control::TrayClick::Left);
        }
        RECT rect{};
        GetWindowRect(resultList(), &rect);
        emu::control::userClick({rect.left + 60, rect.bottom - 10},
                                emu::control::MouseButton::Right);
        settle();
    }
    void chooseFromListMenu(const std::string& item) {
        rightClickList();
        ASSERT_TRUE(emu::control::chooseMenuItem(cp936(item)));
        settle();
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> commandLines_;
};

TEST_F(DownloadLauncherTest, NoRowTickedStartsNothingAndShowsNothing) {
    installRecordingDownloader();
    startQuietly();
    // Empty boxes, a row without a check box and one with a state image of its own.
    addRows({{"http://a/1", "1.zip", kUnticked},
             {"http://a/2", "2.zip", kNoCheckBox},
             {"http://a/3", "3.zip", kImageOfItsOwn}});
    pressDownload();
    EXPECT_TRUE(commandLines().empty());
    EXPECT_TRUE(emu::control::openMessageBoxes().empty());
}

TEST_F(DownloadLauncherTest, AnEmptyListStillPopsTheListMenuAndItsCommandsDoNothing) {
    startQuietly();
    rightClickList();
    POINT cursor{};
    GetCursorPos(&cursor);
    const auto menu = emu::control::openMenu();
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->at.x, cursor.x + 3);
    EXPECT_EQ(menu->at.y, cursor.y + 3);
    EXPECT_EQ(menu->owner, mainWindow());
    EXPECT_EQ(menu->flags, static_cast<UINT>(TPM_RIGHTBUTTON));
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(utf8(menu->items[0]), "全选");
    EXPECT_EQ(utf8(menu->items[1]), "反选");
    ASSERT_TRUE(emu::control::chooseMenuItem(cp936("全选")));
    settle();
    chooseFromListMenu("反选");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(running());
}

TEST_F(DownloadLauncherTest, TickAllAndUntickAllSetEveryRowWhateverItHeld) {
    startQuietly();
    addRows({{"http://a/1", "1", kUnticked},
             {"http://a/2", "2", kTicked},
             {"http://a/3", "3", kNoCheckBox},
             {"http://a/4", "4", kImageOfItsOwn}});
    const auto texts = rows();
    chooseFromListMenu("全选");
    EXPECT_EQ(checkStates(), (std::vector<int>{kTicked, kTicked, kTicked, kTicked}));
    chooseFromListMenu("反选");
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kUnticked, kUnticked, kUnticked}));
    const auto after = rows();
    for (std::size_t row = 0; row < texts.size(); ++row) {
        EXPECT_EQ(after[row].texts, texts[row].texts);
    }
}

// The list keeps no check states: the program flips the row a click on a check box lands on, and
// the focused row on the space bar.
TEST_F(DownloadLauncherTest, AClickOnACheckBoxOrTheSpaceBarFlipsThatRowAlone) {
    startQuietly();
    clickTray(emu::control::TrayClick::Left);
    addRows({{"http://a/0", "0", kUnticked},
             {"http://a/1", "1", kUnticked},
             {"http://a/2", "2", kTicked}});
    const auto click = [&](POINT at) {
        emu::control::userClick(at);
        settle();
    };
    click(emu::control::checkBoxPoint(resultList(), 1));
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kTicked, kTicked}));
    click(emu::control::checkBoxPoint(resultList(), 2));
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kTicked, kUnticked}));
    POINT name = emu::control::checkBoxPoint(resultList(), 0);
    name.x += 60;
    click(name);
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kTicked, kUnticked}))
        << "a click beside the box";
    emu::control::pressKey(VK_SPACE);
    settle();
    EXPECT_EQ(checkStates(), (std::vector<int>{kTicked, kTicked, kUnticked}));
    emu::control::pressKey(VK_SPACE);
    settle();
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kTicked, kUnticked}));
}

// Two quick clicks on a box make a double click, which the list reports as a click and a double
// click: each press flips the box, so the box ends as it was, as a check box button's would. Two
// clicks further apart than the double-click time tick it and untick it.
TEST_F(DownloadLauncherTest, EveryPressOnACheckBoxFlipsItTheSecondOfADoubleClickToo) {
    startQuietly();
    clickTray(emu::control::TrayClick::Left);
    addRows({{"http://a/0", "0", kUnticked}, {"http://a/1", "1", kUnticked}});
    emu::control::useManualClock();
    emu::control::recordMessages(resultList());
    const POINT box = emu::control::checkBoxPoint(resultList(), 1);
    const auto click = [&] {
        emu::control::userClick(box);
        settle();
    };
    click();
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kTicked}));
    click();
    EXPECT_EQ(received(resultList(), WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kUnticked}))
        << "unticked by the double click";

    const std::chrono::milliseconds apart{GetDoubleClickTime() + 1};
    ASSERT_TRUE(emu::control::advanceClock(apart));
    click();
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kTicked}));
    ASSERT_TRUE(emu::control::advanceClock(apart));
    click();
    EXPECT_EQ(checkStates(), (std::vector<int>{kUnticked, kUnticked}));
    EXPECT_EQ(received(resultList(), WM_LBUTTONDBLCLK), 1) << "none of the clicks apart";
}

// The button takes a double click's second press as a press: two quick clicks hand over twice.
TEST_F(DownloadLauncherTest, TwoQuickClicksOnDownloadHandTheTickedRowsOverTwice) {
    installRecordingDownloader();
    startQuietly();
    addRows({{"http://a/0", "zero.zip", kTicked}});
    emu::control::useManualClock();
    emu::control::recordMessages(downloadButton());
    pressDownload(2);
    EXPECT_EQ(received(downloadButton(), WM_LBUTTONDBLCLK), 1);
    const std::string once = commandLineFor("http://a/0", "zero.zip");
    EXPECT_EQ(commandLines(), (std::vector<std::string>{once, once}));
}

TEST_F(DownloadLauncherTest, TickedRowsGoTopToBottomAndAgainOnASecondPressWithRowsKept) {
    installRecordingDownloader();
    startQuietly();
    addRows({{"http://a/0", "zero.zip", kTicked},
             {"http://a/1", "one.zip", kUnticked},
             {"http://a/2", "two.zip", kTicked}});
    const auto before = rows();
    pressDownload();
    const std::vector<std::string> once{commandLineFor("http://a/0", "zero.zip"),
                                        commandLineFor("http://a/2", "two.zip")};
    EXPECT_EQ(commandLines(), once);
    pressDownload();
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(commandLines(), twice);
    const auto after = rows();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t row = 0; row < before.size(); ++row) {
        EXPECT_EQ(after[row].texts, before[row].texts);
        EXPECT_EQ(after[row].stateImage, before[row].stateImage);
    }
    EXPECT_TRUE(emu::control::openMessageBoxes().empty());
}

TEST_F(DownloadLauncherTest, TheFileNameIsQuotedLikeTheLink) {
    installRecordingDownloader();
    startQuietly();
    addRows({{"http://h/L", "a b.zip", kTicked}});
    pressDownload();
    EXPECT_EQ(commandLines(),
              std::vector<std::string>{
                  R"("C:\Program Files\IDM\IDMan.exe" /d "http://h/L" /n /f "a b.zip")"});
}

// The list keeps the page's name; the download manager gets a plain file name.
TEST_F(DownloadLauncherTest, TheNameHandedOverIsAPlainFileNameWhileTheListKeepsThePagesText) {
    installRecordingDownloader();
    startQuietly();
    addRows({{"http://h/1", R"(..\..\Windows\System32\evil.dll)", kTicked},
             {"http://h/2", "nul.txt", kTicked},
             {"http://h/3", "\xC3\xFB\x81\x5C.lnk", kTicked}});
    pressDownload();
    EXPECT_EQ(commandLines(), (std::vector<std::string>{
                                  commandLineFor("http://h/1", ".._.._Windows_System32_evil.dll"),
                                  commandLineFor("http://h/2", "_nul.txt"),
                                  commandLineFor("http://h/3", "\xC3\xFB\x81\x5C.lnk.download")}));
    const auto listed = rows();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].texts[1], R"(..\..\Windows\System32\evil.dll)");
    EXPECT_EQ(listed[1].texts[1], "nul.txt");
}

// A link that is no web link starts nothing, like a failed start; the rows after it go on.
TEST_F(DownloadLauncherTest, OnlyWebLinksAreHandedOver) {
    installRecordingDownloader();
    startQuietly();
    addRows({{"file:///C:/Windows/win.ini", "win.ini", kTicked},
             {"HTTP://h/1", "1.zip", kTicked},
             {"javascript:alert(1)", "2.zip", kTicked},
             {R"(\\127.0.0.1\share\x)", "3.zip", kTicked},
             {"hTtPs://h/4", "4.zip", kTicked},
             {"L", "5.zip", kTicked}});
    pressDownload();
    EXPECT_EQ(commandLines(), (std::vector<std::string>{commandLineFor("HTTP://h/1", "1.zip"),
                                                        commandLineFor("hTtPs://h/4", "4.zip")}));
    for (const char* link : {"file:///C:/Windows/win.ini", "javascript:alert(1)", "ftp://h/x"}) {
        EXPECT_FALSE(lornette::startDownload(kDownloaderPath, link, "x.zip")) << link;
    }
    EXPECT_TRUE(emu::control::openMessageBoxes().empty());
    EXPECT_TRUE(running());
}

// Process creation takes 32,767 UTF-16 units with the terminating zero; a longer command line
// starts nothing, on the emulated desktop as under Wine, which would cut it.
TEST_F(DownloadLauncherTest, ACommandLineProcessCreationWouldRefuseStartsNothing) {
    installRecordingDownloader();
    startQuietly();
    const std::size_t around = commandLineFor("", "f.zip").size();
    const std::string fitting = "http://h/" + std::string(32766 - around - 9, 'x');
    const std::string oneOver = fitting + "x";
    std::string doubleByte = "http://h/";
    while (doubleByte.size() < 40000) {
        doubleByte += cp936("名");  // 40,000 bytes, about 20,000 units
    }
    addRows({{"http://h/" + std::string(100 * 1024, 'x'), "f.zip", kTicked},
             {oneOver, "f.zip", kTicked},
             {fitting, "f.zip", kTicked},
             {doubleByte, "f.zip", kTicked}});
    pressDownload();
    EXPECT_EQ(commandLines(), (std::vector<std::string>{commandLineFor(fitting, "f.zip"),
                                                        commandLineFor(doubleByte, "f.zip")}));
    EXPECT_EQ(commandLineFor(fitting, "f.zip").size(), 32766u);
}

// Cells are read whole however long they are, also with a double-byte character across the end of
// the room the first reading had.
TEST_F(DownloadLauncherTest, CellsOfAnyLengthAreHandedOverWhole) {
    installRecordingDownloader();
    startQuietly();
    std::string longName;
    while (longName.size() < 6000) {
        longName += cp936("名");
    }
    longName += ".zip";  // 6,004 bytes
    const std::vector<Row> rows{
        {"http://f/" + longName, longName, kTicked},
        {"http://f/" + std::string(9000, 'x'), "a" + longName, kTicked},
        {"http://f/" + std::string(4086, 'l'), std::string(4094, 'n'), kTicked}};
    addRows(rows);
    pressDownload();
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        expected.push_back(commandLineFor(row.link, lornette::safeFileName(row.fileName)));
    }
    EXPECT_EQ(commandLines(), expected);
}

TEST_F(DownloadLauncherTest, WithoutTheDownloadManagerAHandOffFailsSilentlyRowAfterRow) {
    for (const char* path : {"", "C:\\Nowhere\\IDMan.exe", "C:\\Program Files"}) {
        EXPECT_FALSE(lornette::startDownload(path, "http://a/1", "1.zip")) << path;
    }
    // Registered where nothing lies: the program starts without a notice, as the marker exists.
    registerDownloader(REG_SZ, "C:\\Nowhere\\IDMan.exe");
    touch(documentsMarker());
    startProgram();
    ASSERT_TRUE(dismissNotices().empty());
    addRows({{"http://a/1", "1.zip", kTicked}, {"http://a/2", "2.zip", kTicked}});
    pressDownload();
    EXPECT_TRUE(emu::control::openMessageBoxes().empty());
    EXPECT_TRUE(running());
    EXPECT_EQ(checkStates(), (std::vector<int>{kTicked, kTicked}));
}

TEST_F(DownloadLauncherTest, AHostProgramReceivesExactlyTheSwitchesTheLinkAndTheName) {
    test_support::installArgumentRecorder(kDownloaderPath);
    startQuietly();
    const std::string link = R"(http://h/a b?x=" /p C:\Windows\)";
    const std::string fileName = R"(x" /p C:\Windows\ "y.zip)";
    addRows({{link, fileName, kTicked}});
    pressDownload();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    bool handOffEnded = false;
    while (!handOffEnded && std::chrono::steady_clock::now() < deadline) {
        for (const auto& event : emu::control::takeEvents(1s)) {
            handOffEnded =
                handOffEnded || (event.kind == emu::control::DesktopEvent::Kind::ProcessEnded &&
                                 event.processId != process);
        }
    }
    ASSERT_TRUE(handOffEnded);
    EXPECT_EQ(
        test_support::recordedArguments(kDownloaderPath),
        (std::vector<std::string>{kDownloaderPath, "/d", R"(http://h/a b?x=%22 /p C:\Windows\)",
                                  "/n", "/f", "x _p C__Windows_ y.zip"}));
}

}  // namespace
