// Starting programs with CreateProcessA: finding the executable in the command line, registered
// images as processes of the desktop, other executable files as real host programs.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/emulated_desktop.h"
#include "support/host_programs.h"

namespace {

using test_support::EmulatedDesktopTest;
using test_support::installArgumentRecorder;
using test_support::recordedArguments;

constexpr const char* kRecorder = "C:\\Program Files\\Recorder\\rec.exe";

// A started process with both of its handles, closed when the test is done with them.
struct Started {
    BOOL created = FALSE;
    DWORD error = 0;
    PROCESS_INFORMATION information{};

    ~Started() {
        if (created) {
            CloseHandle(information.hThread);
            CloseHandle(information.hProcess);
        }
    }
    DWORD waitForExit() const {
        EXPECT_EQ(WaitForSingleObject(information.hProcess, INFINITE), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &code));
        return code;
    }
};

void start(Started& started, std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    started.created = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                     nullptr, nullptr, &startup, &started.information);
    started.error = started.created ? 0 : GetLastError();
}

void touch(const std::string& windowsPath) {
    const std::filesystem::path host = emu::control::hostPath(windowsPath);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream file(host);
}

struct ArgumentsCase {
    std::string commandLine;
    std::vector<std::string> arguments;
};

class HostProgramArguments : public EmulatedDesktopTest,
                             public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(HostProgramArguments, AreSplitFromTheCommandLineByTheWindowsRules) {
    installArgumentRecorder(kRecorder);
    Started started;
    start(started, GetParam().commandLine);
    ASSERT_TRUE(started.created) << started.error;
    EXPECT_EQ(started.waitForExit(), GetParam().arguments.size());
    EXPECT_EQ(recordedArguments(kRecorder), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, HostProgramArguments,
    ::testing::Values(
        ArgumentsCase{
            R"("C:\Program Files\Recorder\rec.exe" /d "a b" x\"y "C:\x y\\")",
            {R"(C:\Program Files\Recorder\rec.exe)", "/d", "a b", R"(x"y)", R"(C:\x y\)"}},
        // Unquoted: the shortest prefix naming a file, ".exe" added where the name has none.
        ArgumentsCase{R"(C:\Program Files\Recorder\rec  "a""b" c)",
                      {R"(C:\Program)", R"(Files\Recorder\rec)", R"(a"b)", "c"}},
        // Blanks before the program name: the process starts, its C runtime sees an empty name.
        ArgumentsCase{R"(  "C:\Program Files\Recorder\rec" a\\b\\\"c)",
                      {"", R"(C:\Program Files\Recorder\rec)", R"(a\\b\"c)"}}));

TEST_F(EmulatedDesktopTest, AnUnquotedPathStartsTheShortestPrefixThatNamesAFile) {
    installArgumentRecorder(kRecorder);
    std::atomic<bool> decoyStarted{false};
    emu::control::registerImage("C:\\Program.exe", [&] {
        decoyStarted = true;
        return 0;
    });
    Started started;
    start(started, R"(C:\Program Files\Recorder\rec.exe /x)");
    ASSERT_TRUE(started.created);
    started.waitForExit();
    EXPECT_TRUE(decoyStarted);
    EXPECT_TRUE(recordedArguments(kRecorder).empty());
}

TEST_F(EmulatedDesktopTest, AHostProgramIsStillActiveUntilItEndsAndItsHandleIsSignalledThen) {
    installArgumentRecorder(kRecorder);
    Started started;
    start(started, std::string("\"") + kRecorder + "\" /hang");
    ASSERT_TRUE(started.created);
    EXPECT_EQ(WaitForInputIdle(started.information.hProcess, INFINITE), 0u);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(started.information.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(started.information.hProcess, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(TerminateProcess(started.information.hProcess, 42));
    EXPECT_EQ(started.waitForExit(), 42u);
    EXPECT_EQ(WaitForSingleObject(started.information.hThread, INFINITE), WAIT_OBJECT_0);
}

TEST_F(EmulatedDesktopTest, ARegisteredImageRunsItsEntryWhichReadsItsCommandLine) {
    std::string received;
    emu::control::registerImage("C:\\Tools\\tool.exe", [&] {
        received = GetCommandLineA();
        return 7;
    });
    Started started;
    start(started, R"(C:\Tools\tool /d "x y" \")");
    ASSERT_TRUE(started.created);
    EXPECT_EQ(started.waitForExit(), 7u);
    EXPECT_EQ(received, R"(C:\Tools\tool /d "x y" \")");
    EXPECT_NE(started.information.dwProcessId, GetCurrentProcessId());
}

// An observer outside sees every start with its image and command line, the failed start not
// at all, and the exit code once the process has ended.
TEST_F(EmulatedDesktopTest, TheProcessListShowsStartsWithTheirCommandLinesAndEnds) {
    emu::control::registerImage("C:\\Tools\\tool.exe", [] { return 7; });
    const auto before = emu::control::processList().size();
    Started failed;
    start(failed, R"(C:\Tools\missing.exe /x)");
    ASSERT_FALSE(failed.created);
    Started started;
    start(started, R"("C:\Tools\tool.exe" /d "x y")");
    ASSERT_TRUE(started.created);
    EXPECT_EQ(started.waitForExit(), 7u);

    const auto processes = emu::control::processList();
    ASSERT_EQ(processes.size(), before + 1);
    const emu::control::ProcessEntry& entry = processes.back();
    EXPECT_EQ(entry.processId, started.information.dwProcessId);
    EXPECT_EQ(entry.imagePath, "C:\\Tools\\tool.exe");
    EXPECT_EQ(entry.commandLine, R"("C:\Tools\tool.exe" /d "x y")");
    EXPECT_EQ(entry.exitCode, std::optional<UINT>(7));
}

TEST_F(EmulatedDesktopTest, WaitForInputIdleReturnsOnceTheProcessWaitsForInputOrTheTimeIsUp) {
    const HANDLE release = CreateEventA(nullptr, TRUE, FALSE, "release");
    emu::control::registerImage("C:\\Tools\\busy.exe", [] {
        // Blocked on an event, the process is not waiting for input.
        const HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, "release");
        WaitForSingleObject(event, INFINITE);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            DispatchMessageA(&message);
        }
        return 0;
    });
    Started started;
    start(started, "C:\\Tools\\busy.exe");
    ASSERT_TRUE(started.created);
    EXPECT_EQ(WaitForInputIdle(started.information.hProcess, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(release);
    EXPECT_EQ(WaitForInputIdle(started.information.hProcess, INFINITE), 0u);
    DWORD code = 0;
    GetExitCodeProcess(started.information.hProcess, &code);
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    PostThreadMessageA(started.information.dwThreadId, WM_QUIT, 0, 0);
    EXPECT_EQ(started.waitForExit(), 0u);
    CloseHandle(release);
}

TEST_F(EmulatedDesktopTest, BothHandlesCloseOnceAndTheProcessRunsOnWithoutThem) {
    installArgumentRecorder(kRecorder);
    PROCESS_INFORMATION information{};
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    std::string commandLine = std::string("\"") + kRecorder + "\" /hang";
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &information));
    EXPECT_TRUE(CloseHandle(information.hThread));
    EXPECT_TRUE(CloseHandle(information.hProcess));
    EXPECT_FALSE(CloseHandle(information.hProcess));
    EXPECT_FALSE(emu::control::exitCode(information.dwProcessId).has_value());
    emu::control::terminateProcess(information.dwProcessId, 3);
    EXPECT_TRUE(emu::control::waitForExit(information.dwProcessId, std::chrono::seconds(30)));
}

struct FailureCase {
    std::string commandLine;
    DWORD error;
};

class FailedStart : public EmulatedDesktopTest,
                    public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedStart, SetsTheErrorWindowsSets) {
    touch("C:\\Data\\notes.txt");
    std::filesystem::create_directories(emu::control::hostPath("C:\\Data\\folder.exe"));
    Started started;
    start(started, GetParam().commandLine);
    EXPECT_FALSE(started.created);
    EXPECT_EQ(started.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailedStart,
    ::testing::Values(FailureCase{R"(C:\Data\missing.exe /d)", ERROR_FILE_NOT_FOUND},
                      FailureCase{R"("C:\No Such Folder\x.exe" /d)", ERROR_PATH_NOT_FOUND},
                      FailureCase{R"("C:\Data\folder.exe")", ERROR_ACCESS_DENIED},
                      FailureCase{R"(C:\Data\notes.txt)", ERROR_BAD_EXE_FORMAT},
                      FailureCase{R"( /d "L" /n /f a b.zip)", ERROR_FILE_NOT_FOUND},
                      FailureCase{"", ERROR_FILE_NOT_FOUND}));

}  // namespace
