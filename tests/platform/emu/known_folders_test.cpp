// The user's known folders (Downloads, local application data): a path in UTF-16 task memory
// that the caller frees, or an error and a null path.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/cp936.h"
#include "support/emulated_desktop.h"

namespace {

using test_support::cp936;
using test_support::EmulatedDesktopTest;

struct TaskMemoryFree {
    void operator()(PWSTR memory) const { CoTaskMemFree(memory); }
};

// What SHGetKnownFolderPath answers, the path taken into a text and freed as the caller must.
struct KnownFolderAnswer {
    HRESULT result = S_OK;
    bool pathIsNull = false;
    std::u16string path;
};

KnownFolderAnswer askFor(REFKNOWNFOLDERID folder) {
    // Not null before the call: the call itself must say that there is no path.
    PWSTR path = reinterpret_cast<PWSTR>(static_cast<std::uintptr_t>(0x1));
    KnownFolderAnswer answer;
    answer.result = SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path);
    const std::unique_ptr<WCHAR, TaskMemoryFree> owned(path);
    answer.pathIsNull = path == nullptr;
    if (path != nullptr) {
        answer.path = reinterpret_cast<const char16_t*>(path);
    }
    return answer;
}

TEST_F(EmulatedDesktopTest, TheDownloadsFolderIsTheUsersAndExistsFromTheStart) {
    const KnownFolderAnswer answer = askFor(FOLDERID_Downloads);
    EXPECT_EQ(answer.result, S_OK);
    EXPECT_EQ(answer.path, u"C:\\Users\\User\\Downloads");
    EXPECT_TRUE(PathFileExistsA("C:\\Users\\User\\Downloads"));
    EXPECT_TRUE(
        std::filesystem::is_directory(emu::control::hostPath("C:\\Users\\User\\Downloads")));
}

TEST_F(EmulatedDesktopTest, LocalApplicationDataIsTheUsersAndExistsFromTheStart) {
    const KnownFolderAnswer answer = askFor(FOLDERID_LocalAppData);
    EXPECT_EQ(answer.result, S_OK);
    EXPECT_EQ(answer.path, u"C:\\Users\\User\\AppData\\Local");
    EXPECT_TRUE(PathFileExistsA("C:\\Users\\User\\AppData\\Local"));
}

TEST_F(EmulatedDesktopTest, ADownloadsFolderElsewhereComesInUtf16) {
    emu::control::setDownloadsFolder(cp936("D:\\资料\\下载"));
    const KnownFolderAnswer answer = askFor(FOLDERID_Downloads);
    EXPECT_EQ(answer.result, S_OK);
    EXPECT_EQ(answer.path, u"D:\\资料\\下载");
    char documents[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, FALSE));
    EXPECT_STREQ(documents, "C:\\Users\\User\\Documents");
}

TEST_F(EmulatedDesktopTest, AnUnresolvableDownloadsFolderFailsWithoutAPath) {
    emu::control::setDownloadsFolder(std::nullopt);
    const KnownFolderAnswer answer = askFor(FOLDERID_Downloads);
    EXPECT_EQ(answer.result, E_FAIL);
    EXPECT_TRUE(answer.pathIsNull);
}

TEST_F(EmulatedDesktopTest, AKnownFolderTheSystemLacksIsAnInvalidArgument) {
    // FOLDERID_Downloads with one bit of its last byte changed.
    const KNOWNFOLDERID unknown{
        0x374DE290, 0x123F, 0x4565, {0x91, 0x64, 0x39, 0xC4, 0x92, 0x5E, 0x46, 0x7A}};
    const KnownFolderAnswer answer = askFor(unknown);
    EXPECT_EQ(answer.result, E_INVALIDARG);
    EXPECT_TRUE(answer.pathIsNull);
}

}  // namespace
