#include "desktop_host/console/console_output.h"

#include <sstream>

#include "desktop_host/console/terminal_text.h"

namespace desktop_console {

void ConsoleOutput::print(const std::string& line) {
    *sink_ << terminalSafe(line) << '\n' << std::flush;
    ++linesPrinted_;
}

std::string ConsoleOutput::news(const std::function<void()>& look) {
    std::ostringstream news;
    sink_ = &news;
    look();
    sink_ = &out_;
    return news.str();
}

}  // namespace desktop_console
