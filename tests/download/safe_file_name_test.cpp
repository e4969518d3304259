// The file name handed to the download manager: whatever the page names, one plain file name.
// Texts are written in UTF-8 and compared in code page 936; "\x.." bytes stand as they are.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "download/safe_file_name.h"
#include "platform/win32.h"
#include "support/cp936.h"
#include "text/code_page.h"

namespace {

using test_support::cp936;

struct NameCase {
    const char* what;
    std::string pageName;  // code page 936
    std::string handedOver;
};

NameCase row(const char* what, const std::string& pageName, const std::string& handedOver) {
    return {what, cp936(pageName), cp936(handedOver)};
}
// For bytes that are no UTF-8: a lone lead byte, a second byte of one's own choosing.
NameCase bytes(const char* what, const std::string& pageName, const std::string& handedOver) {
    return {what, pageName, handedOver};
}

std::string times(std::size_t count, const std::string& text) {
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

class SafeFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileName, IsOnePlainFileName) {
    EXPECT_EQ(lornette::safeFileName(GetParam().pageName), GetParam().handedOver);
}

TEST_P(SafeFileName, NeedsNoRuleOnceItIsSafe) {
    const std::string once = lornette::safeFileName(GetParam().pageName);
    EXPECT_EQ(lornette::safeFileName(once), once);
}

// The second bytes of "乗" (0x81 0x5C) and "亅" (0x81 0x7C) are a backslash's and a bar's value.
const std::string kBackslashSecond = "\x81\x5C";
const std::string kBarSecond = "\x81\x7C";

INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileName,
    ::testing::Values(
        // What a page may say, as tried against the program.
        row("UpThreeFolders", R"(..\..\..\Windows\System32\evil.dll)",
            ".._.._.._Windows_System32_evil.dll"),
        row("WholePath", R"(C:\Windows\System32\drivers\etc\hosts)",
            "C__Windows_System32_drivers_etc_hosts"),
        row("NetworkShare", R"(\\127.0.0.1\share\x.exe)", "__127.0.0.1_share_x.exe"),
        row("Console", "CON", "_CON"), row("NullDeviceWithExtension", "nul.txt", "_nul.txt"),
        row("SerialPortWithExtension", "COM1.zip", "_COM1.zip"),
        row("AlternateDataStream", "report.pdf:evil.exe", "report.pdf_evil.exe"),
        row("TrailingDot", "name.", "name"), row("TrailingSpace", "name ", "name"),
        row("ForbiddenCharacters", "a<b>c|d*e?f.txt", "a_b_c_d_e_f.txt"),
        row("ThreeHundredCharacters", std::string(296, 'a') + ".txt",
            std::string(196, 'a') + ".txt"),
        row("ForwardSlashFolder", "folder1/x.jpg", "folder1_x.jpg"),
        // Names that need no rule stay as they are.
        row("Chinese", "年度报告.pdf", "年度报告.pdf"),
        row("Spaces", "照片 2024.zip", "照片 2024.zip"),
        row("LeadingSpacesAndDots", "  .hidden", "  .hidden"),
        row("DeviceNameInside", "CONSOLE.txt", "CONSOLE.txt"), row("TwoDigits", "COM10", "COM10"),
        row("DeviceNameAfterLetters", "xnul", "xnul"),
        row("ShellExtensionInside", "x.lnkx", "x.lnkx"), row("NoDotBeforeIt", "lnk", "lnk"),
        row("TwoHundredUnits", std::string(196, 'a') + ".txt", std::string(196, 'a') + ".txt"),
        // Quotation marks and control characters are dropped, as the command line always did.
        row("QuotationMarks", "报价 \"最终版\".txt", "报价 最终版.txt"),
        row("ControlCharacters", "tab\there\r\n.txt\x7F", "tabhere.txt"),
        // Nothing left.
        row("Empty", "", "download"), row("Dots", "...", "download"), row("Dot", ".", "download"),
        row("Parent", "..", "download"), row("DotsAndSpaces", " . . ", "download"),
        row("OnlyControls", "\t\r\n", "download"), row("OnlyQuotes", "\"\"", "download"),
        // Devices: any case, alone or before a dot, spaces before the dot left out.
        row("SmallLetters", "con", "_con"), row("TwoExtensions", "Con.tar.gz", "_Con.tar.gz"),
        row("SpaceBeforeExtension", "AUX .txt", "_AUX .txt"), row("Printer", "prn", "_prn"),
        row("ParallelPort", "LPT9", "_LPT9"), row("PortZero", "COM0.log", "_COM0.log"),
        row("ConsoleInput", "conin$", "_conin$"),
        row("ConsoleOutput", "CONOUT$.txt", "_CONOUT$.txt"), row("Clock", "CLOCK$", "_CLOCK$"),
        row("DeviceLeftByATrailingDot", "NUL.", "_NUL"), row("DeviceAfterColon", "CON:", "CON_"),
        row("FolderSettings", "desktop.ini", "_desktop.ini"),
        row("ThumbnailCache", "Thumbs.db", "_Thumbs.db"),
        row("FolderSettingsAsText", "desktop.ini.txt", "desktop.ini.txt"),
        // What the shell acts on by its extension.
        row("Shortcut", "x.lnk", "x.lnk.download"),
        row("ShortcutInCapitalsWithASpace", "X.LNK ", "X.LNK.download"),
        row("DllRedirection", "app.exe.local", "app.exe.local.download"),
        row("InternetShortcut", "site.url", "site.url.download"),
        row("ShellCommand", "cmd.scf", "cmd.scf.download"),
        row("ClassId", "x.{20D04FE0-3AEA-1069-A2D8-08002B30309D}",
            "x.{20D04FE0-3AEA-1069-A2D8-08002B30309D}.download"),
        row("OnlyAShortcutExtension", ".lnk", ".lnk.download"),
        // A double-byte character is one character, whatever its second byte.
        bytes("BackslashAsSecondByte", kBackslashSecond + ".txt", kBackslashSecond + ".txt"),
        bytes("BarAsSecondByte", kBarSecond + ".txt", kBarSecond + ".txt"),
        bytes("SecondBytesBesideSeparators", kBackslashSecond + "\\" + kBarSecond + "|.txt",
              kBackslashSecond + "_" + kBarSecond + "_.txt"),
        bytes("BackslashAsSecondByteAtTheEnd", "x" + kBackslashSecond, "x" + kBackslashSecond),
        bytes("DotAfterASecondByte", kBackslashSecond + ". ", kBackslashSecond),
        bytes("LoneLeadByte", "a\x95", "a"),
        bytes("LeadByteBeforeADigit",
              "a\x95"
              "0.txt",
              "a0.txt"),
        bytes("OneByteCharactersBeforeABackslash", "\x80\\\xFF", "\x80_\xFF"),
        // Long names: UTF-16 units as Windows counts them, not bytes; the extension stays.
        row("ThreeHundredChineseCharacters", times(300, "名") + ".txt", times(196, "名") + ".txt"),
        row("TwoHundredAndOne", std::string(197, 'a') + ".txt", std::string(196, 'a') + ".txt"),
        row("NoExtension", std::string(300, 'a'), std::string(200, 'a')),
        row("ExtensionTooLongToKeep", "a." + std::string(300, 'b'), "a." + std::string(198, 'b')),
        row("CutBeforeSpaces", "a" + std::string(300, ' ') + "z", "a"),
        row("CutDownToADevice", "CON" + std::string(300, ' ') + "z", "_CON"),
        row("CutDownToAShortcut", std::string(196, 'a') + ".lnk" + std::string(100, 'b'),
            std::string(191, 'a') + ".download"),
        row("LongShortcut", std::string(250, 'a') + ".lnk", std::string(191, 'a') + ".download"),
        row("LongDevice", "CON." + std::string(300, 'x'), "_CON." + std::string(195, 'x')),
        bytes("CutNeverSplitsACharacter", std::string(199, 'a') + kBackslashSecond + "xy",
              std::string(199, 'a') + kBackslashSecond)),
    [](const ::testing::TestParamInfo<NameCase>& named) { return std::string(named.param.what); });

// A page's format characters (U+202E, which turns text around, and its kin) have no place in code
// page 936: the conversion the program reads a page with gives "?" for each, which the hand-off
// makes "_".
TEST(SafeFileNameOfAPage, HoldsNoFormatCharacter) {
    EXPECT_EQ(lornette::safeFileName(lornette::utf8ToCp936("photo\u202Egpj.exe")), "photo_gpj.exe");
    EXPECT_EQ(lornette::safeFileName(lornette::utf8ToCp936("a\u200Eb\uFEFF.txt")), "a_b_.txt");
}

// Unicode's format characters in the first plane, and the C1 controls.
bool isFormatOrControl(WCHAR unit) {
    constexpr std::pair<WCHAR, WCHAR> kRanges[] = {
        {0x0080, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD},
        {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F},
        {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}};
    for (const auto& [first, last] : kRanges) {
        if (unit >= first && unit <= last) {
            return true;
        }
    }
    return false;
}

// So the byte rules are all it takes: no character of code page 936 beyond ASCII is one.
TEST(CodePage936, HasNoFormatOrControlCharacterBeyondAscii) {
    std::vector<std::string> characters;
    for (int single = 0x80; single <= 0xFF; ++single) {
        characters.push_back(std::string(1, static_cast<char>(single)));
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int second = 0x40; second <= 0xFE; ++second) {
            if (second != 0x7F) {
                characters.push_back({static_cast<char>(lead), static_cast<char>(second)});
            }
        }
    }
    for (const std::string& character : characters) {
        WCHAR units[4] = {};
        const int count = MultiByteToWideChar(936, 0, character.data(),
                                              static_cast<int>(character.size()), units, 4);
        for (int unit = 0; unit < count; ++unit) {
            EXPECT_FALSE(isFormatOrControl(units[unit]))
                << std::hex << static_cast<unsigned>(static_cast<unsigned char>(character[0]))
                << " gives U+" << static_cast<unsigned>(units[unit]);
        }
    }
}

}  // namespace
