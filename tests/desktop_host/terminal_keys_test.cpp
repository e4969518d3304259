// What of a terminal's bytes reaches the line editor: text and the editing keys, never the rest
// of an escape sequence.
#include "desktop_host/terminal_keys.h"

#include <gtest/gtest.h>

namespace {

std::string through(const std::string& bytes) {
    lornette::TerminalKeys keys;
    std::string passed;
    for (const char byte : bytes) {
        passed += keys.take(byte);
    }
    return passed;
}

struct KeysCase {
    const char* name;
    std::string typed;
    std::string passed;
};

class TerminalKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(TerminalKeysTest, PassesTextAndEditingKeysAlone) {
    EXPECT_EQ(through(GetParam().typed), GetParam().passed);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TerminalKeysTest,
    ::testing::Values(
        KeysCase{"Text", "press 下载\r", "press 下载\r"},
        KeysCase{"ArrowsInBothModes", "\033[A\033OB\033[C\033OD", "\033[A\033[B\033[C\033[D"},
        KeysCase{"HomeAndEndAsLineStartAndEnd", "\033[H\033[1~\033OF\033[4~", "\001\001\005\005"},
        KeysCase{"Delete", "\033[3~", "\033[3~"},
        KeysCase{"WordMovesOfCtrlAndAlt", "\033[1;5C\033[1;3D", "\033f\033b"},
        KeysCase{"AltWithALetter", "\033b", "\033b"},
        // A paste with colours: the text stays, the sequences go whole ("abcdmredm" before).
        KeysCase{"PastedColours", "abcd\033[31mred\033[0m", "abcdred"},
        KeysCase{"WindowTitleEndedByBell", "a\033]0;title\007b", "ab"},
        KeysCase{"WindowTitleEndedByStringTerminator", "a\033]2;title\033\\b", "ab"},
        KeysCase{"BracketedPasteMarks", "\033[200~text\033[201~", "text"},
        KeysCase{"KeysTheEditorHasNoUseFor", "\033[5~\033[15~\033OP", ""},
        KeysCase{"ASequenceBrokenOffByAControlCharacter", "\033[12\rx", "\rx"},
        KeysCase{"ALoneEscapeBeforeAnother", "\033\033[A", "\033[A"},
        KeysCase{"ASequenceThatRunsOn", "\033[" + std::string(40, '1') + "mz", "z"}),
    [](const ::testing::TestParamInfo<KeysCase>& keysCase) {
        return std::string(keysCase.param.name);
    });

}  // namespace
