// The rows of a list view on the emulated desktop, as the list gives them to whoever asks.
#pragma once

#include <string>
#include <vector>

#include "platform/emu/control.h"

namespace test_support {

// Each row of the list as its cells in UTF-8, top to bottom; none when it is no list view.
inline std::vector<std::vector<std::string>> listRowTexts(HWND list) {
    std::vector<std::vector<std::string>> texts;
    for (const auto& row : emu::control::listRows(list)) {
        std::vector<std::string> cells;
        for (const std::string& cell : row.texts) {
            cells.push_back(emu::control::utf8FromAnsi(cell));
        }
        texts.push_back(cells);
    }
    return texts;
}

}  // namespace test_support
