// The clipboard as Windows keeps it: ownership, data, the sequence number, and global memory.
#include <gtest/gtest.h>

#include <cstring>

#include "support/emulated_desktop.h"
#include "support/wine.h"

namespace {

class ClipboardTest : public test_support::EmulatedDesktopTest {
  protected:
    static HGLOBAL textBlock(const char* text) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
        GlobalUnlock(block);
        return block;
    }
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
