// The rows of a list view on the emulated desktop, as the user reads them.
#pragma once

#include <string>
#include <vector>

#include "platform/emu/control.h"

namespace test_support {

// Each row of the list as its cells in UTF-8, top to bottom; none when it is no list view.
inline std::vector<std::vector<std::string>> listRowTexts(HWND list) {
    std::vector<std::vector<std::string>> texts;
    const auto view = emu::control::listView(list);
    if (!view) {
        return texts;
    }
    for (const auto& row : view->rows) {
        std::vector<std::string> cells;
        for (const std::string& cell : row.texts) {
            cells.push_back(emu::control::utf8FromAnsi(cell));
        }
        texts.push_back(cells);
    }
    return texts;
}

}  // namespace test_support
