// The user's commands on the result list: its right-click menu and the download button.
#pragma once

#include <string>

namespace lornette {

// Pops the list menu up beside the cursor; returns when it closes.
void showListMenu();
void tickAllRows();
void untickAllRows();
// Hands every ticked row to the download manager, from the top row down.
void downloadTickedRows();
// Starts the download manager for one link; true when its process was created.
bool startDownload(const std::string& link, const std::string& fileName);

}  // namespace lornette
