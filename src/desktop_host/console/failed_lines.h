// The lines of a session that did not go as typed: not understood, or a wait that gave up. The
// first is named, with its line number, where the session ends.
#pragma once

#include <cstddef>
#include <string>

namespace desktop_console {

class FailedLines {
  public:
    // Counts a line read, comments and empty lines included, as a script counts them.
    void lineRead() { ++linesRead_; }
    // The line read last did not go as typed.
    void note(const std::string& what) {
        if (count_++ == 0) {
            first_ = what + " (line " + std::to_string(linesRead_) + ")";
        }
    }
    std::size_t count() const { return count_; }
    const std::string& first() const { return first_; }

  private:
    std::size_t linesRead_ = 0;
    std::size_t count_ = 0;
    std::string first_;
};

}  // namespace desktop_console
