// The hand-off of the result list's rows to the download manager, and the list menu's commands.
#pragma once

#include <string>

namespace lornette {

void tickAllRows();
void untickAllRows();
// Hands every ticked row to the download manager, from the top row down.
void downloadTickedRows();
// Starts the download manager for one link; true when its process was created. Only a web link
// is handed over, and only on a command line that process creation takes whole: anything else
// starts nothing and counts as a failed start.
bool startDownload(const std::string& link, const std::string& fileName);

}  // namespace lornette
