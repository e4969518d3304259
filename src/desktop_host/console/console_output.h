// Where everything the console prints goes: its output stream, or, while a person types at the
// prompt, the news the line editor shows above the line being typed.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace desktop_console {

class ConsoleOutput {
  public:
    explicit ConsoleOutput(std::ostream& out) : out_(out) {}

    // One line, made safe for a terminal first: nothing a file, a window or a typed line holds
    // reaches it as a control byte.
    void print(const std::string& line);
    // Every line printed so far, the news included.
    std::size_t linesPrinted() const { return linesPrinted_; }
    // What `look` prints, as text instead of on the stream: the lines that come while the prompt
    // waits.
    std::string news(const std::function<void()>& look);

  private:
    std::ostream& out_;
    std::ostream* sink_ = &out_;
    std::size_t linesPrinted_ = 0;
};

}  // namespace desktop_console
