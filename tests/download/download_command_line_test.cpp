// The download manager's command line: whatever a remote page puts into a link or a file name,
// the download manager receives exactly one link after "/d" and one file name after "/f".
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "download/download_command_line.h"
#include "platform/emu/processes/command_line.h"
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
                  R"(x /p C:\Windows\)"},
        RoundTrip{R"(a"b"c)", R"("quoted" "".txt)", "a%22b%22c", "quoted .txt"},
        // Backslash runs: before a quotation mark, and at the very end.
        RoundTrip{R"(a\"b\\"c)", R"(a\"b\\"c)", R"(a\%22b\\%22c)", R"(a\b\\c)"},
        RoundTrip{R"(http://h/dir\\\)", R"(n\\)", R"(http://h/dir\\\)", R"(n\\)"},
        // Blanks and line breaks stay inside the link; a file name holds no control characters.
        RoundTrip{"a\tb\r\nc d", "a\tb\r\nc d.zip", "a\tb\r\nc d", "abc d.zip"},
        RoundTrip{"", "", "", ""},
        // Double-byte characters stay whole, even one whose second byte is a backslash; a lone
        // first byte would take the closing mark with it.
        RoundTrip{"http://h/\xB2\xE2", "\xB2\xE2\xCA\xD4.zip", "http://h/\xB2\xE2",
                  "\xB2\xE2\xCA\xD4.zip"},
        RoundTrip{"x\x95\x5C", "x\x95\x5C", "x\x95\x5C", "x\x95\x5C"},
        RoundTrip{"x\x95", "x\x95", "x%95", "x"}, RoundTrip{"x\x95\"", "x\x95\"y", "x%95%22", "xy"},
        // 0x80 and 0xFF are characters of one byte: a backslash after them ends the piece.
        RoundTrip{"x\x80\\", "n\xFF\\", "x\x80\\", "n\xFF\\"},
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

}  // namespace
