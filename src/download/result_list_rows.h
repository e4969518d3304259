// The rows of the result list as the list commands read and tick them.
#pragma once

#include <string>

#include "platform/win32.h"

namespace lornette {

int rowCount(HWND list);
// The row's state image index minus one: 1 ticked, 0 unticked, anything else not ticked.
int checkState(HWND list, int row);
// Sets the row's state image to `state` + 1.
void setCheckState(HWND list, int row, int state);
std::string cellText(HWND list, int row, int column);

}  // namespace lornette
