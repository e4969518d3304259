// The hand-off of the result list's rows to the download manager, and the list menu's commands.
#pragma once

#include <string>

#include "main_window/result_list.h"

namespace lornette {

void tickAllRows(resultList::ResultList& list);
void untickAllRows(resultList::ResultList& list);
// Hands every ticked row to the download manager at `downloaderPath`, from the top row down.
void downloadTickedRows(const resultList::ResultList& list, const std::string& downloaderPath);
// Starts the download manager at `downloaderPath` for one link; true when its process was
// created. Only a web link is handed over, and only on a command line that process creation
// takes whole: anything else starts nothing and counts as a failed start.
bool startDownload(const std::string& downloaderPath, const std::string& link,
                   const std::string& fileName);

}  // namespace lornette
