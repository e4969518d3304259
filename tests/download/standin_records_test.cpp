// What the download manager stand-in records for whoever drives it: the order of its starts, the
// clicks that reached it and where, all in its own folder of the user's local application data,
// apart from the downloads.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "download/standin_fixture.h"

namespace {

using test_support::captionPoint;
using test_support::cp936;
using test_support::fileContent;
using test_support::finishBox;
using test_support::isDetailsDialog;
using test_support::pointText;
using test_support::StandInTest;

std::string startRecord(int number) {
    return fileContent(std::string(standin::kRecordsFolder) + "\\starts\\" +
                       std::to_string(number) + ".txt");
}

std::string recordOf(const std::vector<std::string>& arguments) {
    return standin::describeArguments(arguments);
}

// --- The order of the starts -------------------------------------------------------------------

TEST_F(StandInTest, EachStartTakesTheNextNumberAfterThoseAlreadyTakenAndItsDialogItsOwnPlace) {
    const std::string folder = std::string(kRecords) + "\\starts";
    std::filesystem::create_directories(emu::control::hostPath(folder));
    touch(folder + "\\1.txt");
    touch(folder + "\\2.txt");
    std::vector<HWND> dialogs;
    for (const char* name : {"one", "two", "three"}) {
        startStandIn(link("/files/" + std::string(name)), name);
        dialogs.push_back(waitForDetailsDialog());
        ASSERT_NE(dialogs.back(), nullptr) << name;
    }
    EXPECT_EQ(startRecord(1), "");
    EXPECT_EQ(startRecord(2), "");
    EXPECT_EQ(startRecord(3), recordOf(argumentsFor(link("/files/one"), "one")));
    EXPECT_EQ(startRecord(4), recordOf(argumentsFor(link("/files/two"), "two")));
    EXPECT_EQ(startRecord(5), recordOf(argumentsFor(link("/files/three"), "three")));
    EXPECT_FALSE(PathFileExistsA((folder + "\\6.txt").c_str()));
    // Cascaded: every caption point the automation clicks is its own dialog's.
    std::set<std::string> places;
    for (const HWND dialog : dialogs) {
        EXPECT_EQ(WindowFromPoint(captionPoint(dialog)), dialog);
        places.insert(pointText(captionPoint(dialog)));
    }
    EXPECT_EQ(places.size(), dialogs.size());
}

TEST_F(StandInTest, StartsAtTheSameTimeNeverShareANumber) {
    constexpr int kStarts = 4;
    std::multiset<std::string> expected;
    for (int i = 0; i < kStarts; ++i) {
        const std::string name = "same-time-" + std::to_string(i);
        startStandIn(link("/files/" + name), name);
        expected.insert(recordOf(argumentsFor(link("/files/" + name), name)));
    }
    ASSERT_EQ(waitForDetailsDialogs(kStarts).size(), static_cast<std::size_t>(kStarts));
    std::multiset<std::string> recorded;
    for (int number = 1; number <= kStarts; ++number) {
        recorded.insert(startRecord(number));
    }
    EXPECT_EQ(recorded, expected);
    EXPECT_FALSE(PathFileExistsA(
        (std::string(kRecords) + "\\starts\\" + std::to_string(kStarts + 1) + ".txt").c_str()));
}

// --- Clicks ------------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    std::function<POINT(HWND details)> where;
    emu::control::MouseButton button;
    const char* pressed;  // the messages of the press and the release, and the hit-test code
    const char* released;
    int hitTest;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

POINT clientPoint(HWND window, POINT point) {
    ClientToScreen(window, &point);
    return point;
}

POINT middleOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT onLeftFrame(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left + 1, (rect.top + rect.bottom) / 2};
}

class ClickTest : public StandInTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, AClickElsewhereThanOnTheCaptionIsRecordedAndLeavesTheDetailsInPlace) {
    const ClickCase& c = GetParam();
    gate_.open();
    startStandIn(link("/files/clicked"), "clicked.bin");
    const HWND details = waitForDetailsDialog();
    ASSERT_NE(details, nullptr);
    settle();
    const std::string record = std::string(kRecords) + "\\clicked.bin.clicks";
    EXPECT_EQ(fileContent(record), "");

    const POINT at = c.where(details);
    emu::control::userClick(at, c.button);
    settle();
    EXPECT_TRUE(isDetailsDialog(details));
    EXPECT_EQ(finishBox(), nullptr);
    const std::string where = " " + std::to_string(c.hitTest) + " " + pointText(at) + "\r\n";
    const std::string clicked = c.pressed + where + c.released + where;
    EXPECT_EQ(fileContent(record), clicked);

    const POINT caption = captionPoint(details);
    emu::control::userClick(caption);
    settle();
    EXPECT_FALSE(IsWindow(details));
    EXPECT_NE(finishBox(), nullptr);
    EXPECT_EQ(fileContent(record).rfind(clicked + "WM_NCLBUTTONDOWN 2 " + pointText(caption), 0),
              0u)
        << fileContent(record);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ClickTest,
    ::testing::Values(
        ClickCase{"ClientArea",
                  [](HWND details) {
                      return clientPoint(details, {300, 95});
                  },
                  emu::control::MouseButton::Left, "WM_LBUTTONDOWN", "WM_LBUTTONUP", HTCLIENT},
        ClickCase{"DetailsButton",
                  [](HWND details) {
                      return middleOf(FindWindowExA(details, nullptr, "Button", nullptr));
                  },
                  emu::control::MouseButton::Left, "WM_LBUTTONDOWN", "WM_LBUTTONUP", HTCLIENT},
        ClickCase{"CloseBox", [](HWND details) { return emu::control::closeBoxPoint(details); },
                  emu::control::MouseButton::Left, "WM_NCLBUTTONDOWN", "WM_NCLBUTTONUP", HTCLOSE},
        ClickCase{"Frame", onLeftFrame, emu::control::MouseButton::Left, "WM_NCLBUTTONDOWN",
                  "WM_NCLBUTTONUP", HTBORDER},
        ClickCase{"RightOnTheCaption", captionPoint, emu::control::MouseButton::Right,
                  "WM_NCRBUTTONDOWN", "WM_NCRBUTTONUP", HTCAPTION}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- The Downloads folder and the records -------------------------------------------------------

TEST_F(StandInTest, TheDownloadGoesToTheDownloadsFolderThePlatformNamesAndNothingElse) {
    const std::string elsewhere = cp936("D:\\资料\\下载");
    std::filesystem::create_directories(emu::control::hostPath(elsewhere));
    emu::control::setDownloadsFolder(elsewhere);
    gate_.open();
    const StartedStandIn standIn = startStandIn(link("/files/moved"), "moved.bin");
    const HWND details = waitForDetailsDialog();
    ASSERT_NE(details, nullptr);
    settle();
    emu::control::userClick(captionPoint(details));
    settle();
    ASSERT_NE(finishBox(), nullptr);
    EXPECT_EQ(confirmAndWaitForExit(finishBox(), standIn.handle), 0u);

    const std::string record = recordOf(argumentsFor(link("/files/moved"), "moved.bin"));
    EXPECT_EQ(fileContent(elsewhere + "\\moved.bin"), "bytes of moved");
    std::vector<std::string> saved;
    for (const auto& entry :
         std::filesystem::directory_iterator(emu::control::hostPath(elsewhere))) {
        saved.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(saved, std::vector<std::string>{"moved.bin"})
        << "the Downloads folder holds the download alone";
    EXPECT_EQ(fileContent(std::string(kRecords) + "\\moved.bin.received"), record);
    EXPECT_EQ(fileContent(std::string(kRecords) + "\\starts\\1.txt"), record);
    EXPECT_NE(fileContent(std::string(kRecords) + "\\moved.bin.clicks"), "");
    EXPECT_TRUE(std::filesystem::is_empty(emu::control::hostPath(kDownloads)));
}

TEST_F(StandInTest, WithoutADownloadsFolderItEndsAtOnceLeavingNothing) {
    emu::control::setDownloadsFolder(std::nullopt);
    emu::control::takeEvents();
    const StartedStandIn standIn = startStandIn(link("/files/nowhere"), "nowhere.bin");
    ASSERT_EQ(WaitForSingleObject(standIn.handle, INFINITE), WAIT_OBJECT_0);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(standIn.handle, &code);
    EXPECT_EQ(code, 1u);
    for (const auto& event : emu::control::takeEvents()) {
        EXPECT_NE(event.kind, emu::control::DesktopEvent::Kind::WindowShown);
    }
    EXPECT_TRUE(std::filesystem::is_empty(emu::control::hostPath(kDownloads)));
    EXPECT_FALSE(PathFileExistsA(kRecords));
}

}  // namespace
