// Details where the desktop behaves as Windows does: file names, creation dispositions, folders,
// thread timer ids and who may take the foreground.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/emulated_desktop.h"

namespace {

using namespace std::chrono_literals;
using test_support::EmulatedDesktopTest;

std::string contentOf(const std::string& windowsPath) {
    std::ifstream file(emu::control::hostPath(windowsPath), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool existsOnHost(const std::string& windowsPath) {
    return std::filesystem::exists(emu::control::hostPath(windowsPath));
}

// --- Paths --------------------------------------------------------------------------------------

TEST_F(EmulatedDesktopTest, PathsNameExistingFilesWhateverTheCaseAndWithEitherSeparator) {
    const HANDLE file = CreateFileA("C:\\Data\\Marker.Cba", GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE) << "the folder does not exist yet";
    std::filesystem::create_directories(emu::control::hostPath("C:\\Data"));
    CloseHandle(CreateFileA("C:\\Data\\Marker.Cba", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string created = emu::control::hostPath("C:\\Data\\Marker.Cba");
    for (const char* name : {"C:\\DATA\\MARKER.CBA", "c:\\data\\marker.cba", "C:/Data/Marker.Cba",
                             "C:\\data/./Sub\\..\\marker.CBA"}) {
        EXPECT_TRUE(PathFileExistsA(name)) << name;
        EXPECT_EQ(emu::control::hostPath(name), created) << name;
    }
    EXPECT_FALSE(PathFileExistsA("C:\\Data\\Marker.Cbx"));
}

TEST_F(EmulatedDesktopTest, CaseFoldingLeavesTheBytesOfDoubleByteCharactersAlone) {
    std::filesystem::create_directories(emu::control::hostPath("C:\\Data"));
    // 0x81 0x41 is one double-byte character whose second byte happens to be 'A'.
    CloseHandle(CreateFileA("C:\\Data\\\x81\x41.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(PathFileExistsA("C:\\Data\\\x81\x41.TXT"));
    EXPECT_FALSE(PathFileExistsA("C:\\Data\\\x81\x61.txt"));
}

// --- File creation dispositions ----------------------------------------------------------------

struct DispositionCase {
    const char* name;
    DWORD disposition;
    bool fileExists;  // holding "old" before the call
    bool opens;
    DWORD lastError;
    const char* contentAfter;  // nullptr: no file afterwards
};

void PrintTo(const DispositionCase& c, std::ostream* out) {
    *out << c.name;
}

class DispositionTest : public EmulatedDesktopTest,
                        public ::testing::WithParamInterface<DispositionCase> {};

TEST_P(DispositionTest, OpensCreatesOrTruncatesAsWindowsDoesAndSaysWhatItFound) {
    const DispositionCase& c = GetParam();
    const std::string path = "C:\\Users\\User\\Documents\\file.txt";
    if (c.fileExists) {
        std::ofstream(emu::control::hostPath(path), std::ios::binary) << "old";
    }
    SetLastError(12345);
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, c.disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(error, c.lastError);
    if (c.contentAfter == nullptr) {
        EXPECT_FALSE(existsOnHost(path));
    } else {
        EXPECT_EQ(contentOf(path), c.contentAfter);
    }
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dispositions, DispositionTest,
    ::testing::Values(
        DispositionCase{"CreateNewMissing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        DispositionCase{"CreateNewExisting", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        DispositionCase{"CreateAlwaysMissing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        DispositionCase{"CreateAlwaysExisting", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS,
                        ""},
        DispositionCase{"OpenExistingMissing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND,
                        nullptr},
        DispositionCase{"OpenExistingExisting", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        DispositionCase{"OpenAlwaysMissing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        DispositionCase{"OpenAlwaysExisting", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        DispositionCase{"TruncateExistingMissing", TRUNCATE_EXISTING, false, false,
                        ERROR_FILE_NOT_FOUND, nullptr},
        DispositionCase{"TruncateExistingExisting", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS,
                        ""},
        DispositionCase{"Unknown", 9, true, false, ERROR_INVALID_PARAMETER, "old"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EmulatedDesktopTest, CreatingInAMissingFolderOrOverAFolderFails) {
    EXPECT_EQ(CreateFileA("C:\\Nowhere\\file.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(CreateFileA("C:\\Users\\User\\Documents", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// --- Folders ------------------------------------------------------------------------------------

struct FolderCase {
    const char* name;
    const char* path;
    BOOL made;
    DWORD lastError;  // when not made
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class CreateFolderTest : public EmulatedDesktopTest,
                         public ::testing::WithParamInterface<FolderCase> {};

TEST_P(CreateFolderTest, MakesOneFolderInAnExistingOneAndNeverTakesAUsedName) {
    const FolderCase& c = GetParam();
    std::ofstream(emu::control::hostPath("C:\\Users\\User\\Documents\\file.txt")) << "old";
    SetLastError(12345);
    EXPECT_EQ(CreateDirectoryA(c.path, nullptr), c.made);
    if (c.made) {
        EXPECT_TRUE(std::filesystem::is_directory(emu::control::hostPath(c.path)));
    } else {
        EXPECT_EQ(GetLastError(), c.lastError);
    }
    EXPECT_EQ(contentOf("C:\\Users\\User\\Documents\\file.txt"), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CreateFolderTest,
    ::testing::Values(
        FolderCase{"New", "C:\\Users\\User\\Documents\\New", TRUE, ERROR_SUCCESS},
        FolderCase{"ExistingFolder", "C:\\Users\\User\\Documents", FALSE, ERROR_ALREADY_EXISTS},
        FolderCase{"ExistingFolderOtherCase", "c:\\users\\user\\DOCUMENTS", FALSE,
                   ERROR_ALREADY_EXISTS},
        FolderCase{"NameOfAFile", "C:\\Users\\User\\Documents\\file.txt", FALSE,
                   ERROR_ALREADY_EXISTS},
        FolderCase{"MissingParent", "C:\\Users\\User\\Nowhere\\New", FALSE, ERROR_PATH_NOT_FOUND}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Thread timers ------------------------------------------------------------------------------

TEST_F(EmulatedDesktopTest, AThreadTimerNeverTakesTheIdOfALiveOne) {
    emu::control::useManualClock();
    const UINT_PTR first = SetTimer(nullptr, 0, 100, nullptr);
    const UINT_PTR second = SetTimer(nullptr, 0, 200, nullptr);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    ASSERT_TRUE(KillTimer(nullptr, first));
    const UINT_PTR third = SetTimer(nullptr, 0, 300, nullptr);
    EXPECT_NE(third, second);
    EXPECT_TRUE(KillTimer(nullptr, second)) << "the second timer still runs";
    EXPECT_TRUE(KillTimer(nullptr, third));
}

// --- The foreground -----------------------------------------------------------------------------

struct ForegroundCase {
    const char* name;
    // Prepares the desktop; the other program's window is in the foreground beforehand.
    std::function<void(emu::control::ForeignProgram& other, HWND mine, HWND theirs)> before;
    bool allowed;
};

void PrintTo(const ForegroundCase& c, std::ostream* out) {
    *out << c.name;
}

class ForegroundTest : public EmulatedDesktopTest,
                       public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(ForegroundTest, AProcessTakesTheForegroundOnlyWhenThePlatformAllowsIt) {
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    const HWND theirs =
        other.createWindow("Static", "theirs", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    other.run([&] { ASSERT_TRUE(SetForegroundWindow(theirs)); });
    const HWND mine = CreateWindowExA(0, "Static", "mine", WS_POPUP | WS_VISIBLE, 200, 200, 100,
                                      100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(theirs);  // whatever showing it did, the other program is in front
    other.run([&] { SetForegroundWindow(theirs); });
    ASSERT_EQ(GetForegroundWindow(), theirs);

    GetParam().before(other, mine, theirs);
    const bool taken = SetForegroundWindow(mine) != FALSE;
    EXPECT_EQ(taken, GetParam().allowed);
    EXPECT_EQ(GetForegroundWindow(), GetParam().allowed ? mine : theirs);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ForegroundTest,
    ::testing::Values(
        ForegroundCase{"AnotherProcessInFront", [](auto&, HWND, HWND) {}, false},
        ForegroundCase{"TheLastInputWentToTheCaller",
                       [](auto&, HWND, HWND) {
                           emu::control::userClick({250, 250});
                       },
                       true},
        ForegroundCase{"TheLastInputWentElsewhere",
                       [](auto&, HWND, HWND) {
                           emu::control::userClick({250, 250});
                           emu::control::userClick({50, 50});
                       },
                       false},
        ForegroundCase{"AllowedByTheForegroundProcess",
                       [](emu::control::ForeignProgram& other, HWND, HWND) {
                           const DWORD me = GetCurrentProcessId();
                           other.run([&] { ASSERT_TRUE(AllowSetForegroundWindow(me)); });
                       },
                       true},
        ForegroundCase{"AllowedToAny",
                       [](emu::control::ForeignProgram& other, HWND, HWND) {
                           other.run([] { ASSERT_TRUE(AllowSetForegroundWindow(ASFW_ANY)); });
                       },
                       true},
        ForegroundCase{"AllowanceEndsWithTheNextInputElsewhere",
                       [](emu::control::ForeignProgram& other, HWND, HWND) {
                           const DWORD me = GetCurrentProcessId();
                           other.run([&] { AllowSetForegroundWindow(me); });
                           emu::control::userClick({50, 50});
                       },
                       false},
        ForegroundCase{"NoForegroundWindow",
                       [](emu::control::ForeignProgram& other, HWND mine, HWND theirs) {
                           ShowWindow(mine, SW_HIDE);
                           other.run([&] { ShowWindow(theirs, SW_HIDE); });
                           ASSERT_EQ(GetForegroundWindow(), nullptr);
                       },
                       true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EmulatedDesktopTest, OnlyAProcessThatMayTakeTheForegroundCanPassTheRightOn) {
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    const HWND theirs =
        other.createWindow("Static", "theirs", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    other.run([&] { SetForegroundWindow(theirs); });
    ASSERT_EQ(GetForegroundWindow(), theirs);
    EXPECT_FALSE(AllowSetForegroundWindow(ASFW_ANY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
