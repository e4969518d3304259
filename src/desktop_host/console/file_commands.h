// The console's file commands on the desktop's drives: making, deleting and looking at files and
// folders, printing a file, and the current folder, to which the paths they take may be relative
// (see fullPath in console_arguments.h).
#pragma once

#include <string>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"

namespace desktop_console {

class FileCommands {
  public:
    explicit FileCommands(ConsoleOutput& output) : output_(output) {}

    // "mkdir", "touch", "delete" and "exists", by that name.
    Outcome onPath(const std::string& command, const std::string& arguments);
    // "dir [<folder>]".
    Outcome listFolder(const std::string& arguments);
    // "cd [<folder>]".
    Outcome changeFolder(const std::string& arguments);
    // "type <path>".
    Outcome typeFile(const std::string& arguments);

  private:
    // What to type to list the folder that holds the path.
    std::string whatIsThere(const std::string& path) const;

    ConsoleOutput& output_;
    std::string currentFolder_ = "C:\\Users\\User\\Downloads";
};

}  // namespace desktop_console
