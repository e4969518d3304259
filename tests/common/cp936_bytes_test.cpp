// The two lead-byte rules differ at exactly two bytes, 0x80 and 0xFF; each caller's answer there
// shows which rule it takes.
#include "common/cp936_bytes.h"

#include <gtest/gtest.h>

#include "platform/emu/command_line.h"
#include "text/text_operations.h"

namespace {

TEST(Cp936BytesTest, TheRulesDifferOnlyAt0x80And0xFF) {
    for (int value = 0; value <= 0xFF; ++value) {
        const char byte = static_cast<char>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(cp936::leadsCharacterInProgramText(byte), value >= 0x80);
        EXPECT_EQ(cp936::isWindowsLeadByte(byte), value >= 0x81 && value <= 0xFE);
    }
}

// The program's text routines take 0x80 and 0xFF as lead bytes, so the letter after either is
// the second byte of a character and is not found on its own.
TEST(Cp936BytesTest, TheProgramsTextRoutinesTakeEveryHighByteAsALeadByte) {
    for (const char* text : {"\x80"
                             "A",
                             "\xFF"
                             "A",
                             "\xB0"
                             "A"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(lornette::findText(text, "a", 1, true), -1);
        EXPECT_EQ(lornette::findText(std::string(text) + "A", "a", 1, true), 3);
    }
}

// Windows splits a command line by its table: after 0x80 or 0xFF a quotation mark is a
// quotation mark, after a lead byte it is the second byte of a character.
TEST(Cp936BytesTest, CommandLinesSplitByWindowsTable) {
    using Arguments = std::vector<std::string>;
    EXPECT_EQ(emu::splitCommandLine("p \"\x80\" x"), (Arguments{"p", "\x80", "x"}));
    EXPECT_EQ(emu::splitCommandLine("p \"\xFF\" x"), (Arguments{"p", "\xFF", "x"}));
    EXPECT_EQ(emu::splitCommandLine("p \"\xFE\" x\""), (Arguments{"p", "\xFE\" x"}));
}

}  // namespace
