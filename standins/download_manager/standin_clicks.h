// The record of the clicks that reach the stand-in's windows.
#pragma once

#include <optional>
#include <string>

#include "platform/win32.h"
#include "standins/download_manager/standin_files.h"

namespace standin {

// The line for a mouse button message, "WM_NCLBUTTONDOWN 2 812,433" and CR LF: its name, the
// hit-test code (HTCLIENT for the messages of a client area) and the screen point; none for
// other messages.
std::optional<std::string> describeClick(const MSG& message);

// The file NAME.clicks, made empty at the start, to which every click adds its line at once.
class ClickRecord {
  public:
    explicit ClickRecord(const std::string& path);
    // Notes the message when it is a mouse button message.
    void note(const MSG& message);

  private:
    KernelHandleOwner file_;
};

}  // namespace standin
