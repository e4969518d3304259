// The clipboard as Windows keeps it: ownership, data, the sequence number, and global memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/cp936.h"
#include "support/emulated_desktop.h"
#include "support/wine.h"

namespace {

class ClipboardTest : public test_support::EmulatedDesktopTest {
  protected:
    static HGLOBAL bytesBlock(const void* bytes, std::size_t size) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
        return block;
    }

    static HGLOBAL textBlock(const char* text) { return bytesBlock(text, std::strlen(text) + 1); }
};

TEST_F(ClipboardTest, OpenedWithAWindowItTakesData) {
    test_support::registerClass("Owner", DefWindowProcA);
    const HWND owner = test_support::createTopLevel("Owner", "");
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    const HGLOBAL block = textBlock("copied");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
#ifndef _WIN32
    EXPECT_EQ(emu::control::clipboardText(), "copied");
#endif

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
}

// Documented: the system makes CF_UNICODETEXT from CF_TEXT and CF_TEXT from CF_UNICODETEXT.
TEST_F(ClipboardTest, EachTextFormatIsMadeFromTheOther) {
    test_support::registerClass("Owner", DefWindowProcA);
    const HWND owner = test_support::createTopLevel("Owner", "");
    const std::string ansi = test_support::cp936("下载 a");
    const std::u16string unicode = u"下载 a";
    for (const UINT given : {CF_TEXT, CF_UNICODETEXT}) {
        ASSERT_TRUE(OpenClipboard(owner));
        ASSERT_TRUE(EmptyClipboard());
        SetClipboardData(given, given == CF_TEXT
                                    ? textBlock(ansi.c_str())
                                    : bytesBlock(unicode.data(), (unicode.size() + 1) * 2));
        ASSERT_TRUE(CloseClipboard());
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

        ASSERT_TRUE(OpenClipboard(nullptr));
        const HANDLE wide = GetClipboardData(CF_UNICODETEXT);
        ASSERT_NE(wide, nullptr) << given;
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(wide))), unicode) << given;
        GlobalUnlock(wide);
        const HANDLE narrow = GetClipboardData(CF_TEXT);
        ASSERT_NE(narrow, nullptr) << given;
        EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(narrow))), ansi) << given;
        GlobalUnlock(narrow);
        EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), wide) << "made once";
        CloseClipboard();
    }
}

// Documented: the sequence number grows whenever the contents change or the clipboard is
// emptied, and data is read from a clipboard opened before.
TEST_F(ClipboardTest, CountsEachChangeOnceAndGivesDataOnlyWhileOpen) {
    LORNETTE_SKIP_UNDER_WINE(
        "emptying and one setting count four changes, and data is given while it is closed");
    test_support::registerClass("Owner", DefWindowProcA);
    const HWND owner = test_support::createTopLevel("Owner", "");
    const DWORD before = GetClipboardSequenceNumber();
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_TEXT, textBlock("copied"));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardSequenceNumber(), before + 2);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
}

#ifndef _WIN32  // the emulated desktop's clipboard is set from outside
TEST_F(ClipboardTest, EmptiedWithNoWindowItHasNoOwnerAndRefusesData) {
    emu::control::copyText("old");
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    const HGLOBAL block = textBlock("new");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    CloseClipboard();
    EXPECT_EQ(emu::control::clipboardText(), std::nullopt);
    EXPECT_EQ(GlobalFree(block), nullptr) << "the refused block stays the caller's";
}
#endif

#ifndef _WIN32  // another program on the emulated desktop
TEST_F(ClipboardTest, OneThreadAtATimeHasItOpen) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(OpenClipboard(nullptr)) << "the same thread may open it again";
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    BOOL openedThere = TRUE;
    other.run([&] { openedThere = OpenClipboard(nullptr); });
    EXPECT_FALSE(openedThere);
    CloseClipboard();
    other.run([&] { openedThere = OpenClipboard(nullptr); });
    EXPECT_TRUE(openedThere);
}
#endif

TEST_F(ClipboardTest, MovableBlocksCountTheirLocks) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_EQ(GlobalSize(block), 4u);
    const void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);

    const HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
    EXPECT_EQ(GlobalLock(fixed), fixed) << "a fixed block is its own address";
    GlobalFree(fixed);
}

}  // namespace
