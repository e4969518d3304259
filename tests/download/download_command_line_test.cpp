// The download manager's command line: whatever a remote page puts into a link or a file name,
// the download manager receives exactly one link after "/d" and one plain file name after "/f".
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "download/download_command_line.h"
#include "platform/emu/command_line.h"
#include "support/emulated_desktop.h"

namespace {

using test_support::EmulatedDesktopTest;

constexpr const char* kDownloader = "C:\\Program Files\\IDM\\IDMan.exe";

void touch(const std::string& windowsPath) {
    const std::filesystem::path host = emu::control::hostPath(windowsPath);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream file(host);
}

struct RoundTrip {
    std::string link;
    std::string fileName;
    std::string receivedLink;
    std::string receivedFileName;
};

class DownloadCommandLineRoundTrip : public EmulatedDesktopTest,
                                     public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(DownloadCommandLineRoundTrip, HandsOverExactlyOneLinkAndOneFileName) {
    touch(kDownloader);
    const std::string commandLine =
        lornette::downloadCommandLine(kDownloader, GetParam().link, GetParam().fileName);
    const std::vector<std::string> expected{kDownloader, "/d", GetParam().receivedLink,
                                            "/n",        "/f", GetParam().receivedFileName};
    EXPECT_EQ(emu::splitCommandLine(commandLine), expected) << commandLine;
}

INSTANTIATE_TEST_SUITE_P(
    LinksAndNames, DownloadCommandLineRoundTrip,
    ::testing::Values(
        RoundTrip{"http://h/f?a=1&b=2", "a b.zip", "http://h/f?a=1&b=2", "a b.zip"},
        // A page trying to add switches of its own.
        RoundTrip{R"(x" /p C:\Windows\)", R"(x" /p C:\Windows\)", R"(x%22 /p C:\Windows\)",
                  "x _p C__Windows_"},
        RoundTrip{R"(a"b"c)", R"("quoted" "".txt)", "a%22b%22c", "quoted .txt"},
        // Backslash runs in the link: before a quotation mark, and at the very end. A file name
        // holds no backslash.
        RoundTrip{R"(a\"b\\"c)", R"(a\"b\\"c)", R"(a\%22b\\%22c)", "a_b__c"},
        RoundTrip{R"(http://h/dir\\\)", R"(n\\)", R"(http://h/dir\\\)", "n__"},
        // Blanks and line breaks stay inside the link; a file name holds no control characters.
        RoundTrip{"a\tb\r\nc d", "a\tb\r\nc d.zip", "a\tb\r\nc d", "abc d.zip"},
        RoundTrip{"", "", "", "download"},
        // Double-byte characters stay whole, even one whose second byte is a backslash; a lone
        // first byte would take the closing mark with it.
        RoundTrip{"http://h/\xB2\xE2", "\xB2\xE2\xCA\xD4.zip", "http://h/\xB2\xE2",
                  "\xB2\xE2\xCA\xD4.zip"},
        RoundTrip{"x\x95\x5C", "x\x95\x5C", "x\x95\x5C", "x\x95\x5C"},
        RoundTrip{"x\x95", "x\x95", "x%95", "x"}, RoundTrip{"x\x95\"", "x\x95\"y", "x%95%22", "xy"},
        // 0x80 and 0xFF are characters of one byte: a backslash after them ends the piece.
        RoundTrip{"x\x80\\", "n\xFF\\", "x\x80\\", "n\xFF_"},
        RoundTrip{"x\x80\"\xFF", "\x80\xFF.zip", "x\x80%22\xFF", "\x80\xFF.zip"}));

struct PathCase {
    std::string downloaderPath;
    std::string commandLine;
};

class DownloaderPathInCommandLine : public EmulatedDesktopTest,
                                    public ::testing::WithParamInterface<PathCase> {};

TEST_P(DownloaderPathInCommandLine, IsQuotedOnlyWhenItNamesAFileWithASpaceAsAWhole) {
    touch(kDownloader);
    touch("C:\\Tools\\dm.exe");
    EXPECT_EQ(lornette::downloadCommandLine(GetParam().downloaderPath, "L", "a b.zip"),
              GetParam().commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DownloaderPathInCommandLine,
    ::testing::Values(
        PathCase{kDownloader, R"("C:\Program Files\IDM\IDMan.exe" /d "L" /n /f "a b.zip")"},
        PathCase{R"("C:\Program Files\IDM\IDMan.exe")",
                 R"("C:\Program Files\IDM\IDMan.exe" /d "L" /n /f "a b.zip")"},
        PathCase{R"(C:\Program Files\IDM\IDMan.exe -Embedding)",
                 R"(C:\Program Files\IDM\IDMan.exe -Embedding /d "L" /n /f "a b.zip")"},
        PathCase{R"(C:\Program Files\Other\IDMan.exe)",
                 R"(C:\Program Files\Other\IDMan.exe /d "L" /n /f "a b.zip")"},
        PathCase{R"(C:\Tools\dm.exe)", R"(C:\Tools\dm.exe /d "L" /n /f "a b.zip")"},
        PathCase{"", R"( /d "L" /n /f "a b.zip")"}));

struct LinkCase {
    const char* link;
    bool web;
};

class WebLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WebLink, IsOneThatBeginsWithTheHttpOrHttpsSchemeInAnyCase) {
    EXPECT_EQ(lornette::isWebLink(GetParam().link), GetParam().web) << GetParam().link;
}

INSTANTIATE_TEST_SUITE_P(
    Links, WebLink,
    ::testing::Values(LinkCase{"http://h/f.zip", true}, LinkCase{"https://h/f.zip", true},
                      LinkCase{"HTTP://H/F.ZIP", true}, LinkCase{"hTtPs://h/", true},
                      LinkCase{"file:///C:/Windows/win.ini", false},
                      LinkCase{"javascript:alert(1)", false},
                      LinkCase{R"(\\127.0.0.1\share\x)", false},
                      LinkCase{R"(http:\\h\f.zip)", false}, LinkCase{"http:/h/f.zip", false},
                      LinkCase{" http://h/f.zip", false}, LinkCase{"ftp://h/f.zip", false},
                      LinkCase{"httpx://h/", false}, LinkCase{"L", false}, LinkCase{"", false}));

// The bound counts UTF-16 units, a double-byte character as one, and the terminating zero.
TEST(CommandLineBound, IsWhatProcessCreationTakesCountedAsWindowsCounts) {
    EXPECT_TRUE(lornette::fitsProcessCreation(std::string(32766, 'x')));
    EXPECT_FALSE(lornette::fitsProcessCreation(std::string(32767, 'x')));
    std::string wide;
    for (int character = 0; character < 32766; ++character) {
        wide += "\xC3\xFB";  // 名
    }
    EXPECT_TRUE(lornette::fitsProcessCreation(wide)) << "65,532 bytes, 32,766 units";
    EXPECT_FALSE(lornette::fitsProcessCreation(wide + "x"));
}

}  // namespace
