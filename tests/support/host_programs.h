// Real host programs placed on the emulated desktop's drives.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/emu/control.h"

namespace test_support {

// Copies the argument recorder (a host program) to a Windows path of the desktop.
void installArgumentRecorder(const std::string& windowsPath);

// The arguments the recorder at that path received, its program name first; none before it ran.
inline std::vector<std::string> recordedArguments(const std::string& windowsPath) {
    std::ifstream file(emu::control::hostPath(windowsPath) + ".args", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t end = content.find('\0'); end != std::string::npos;
         end = content.find('\0', start)) {
        arguments.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

}  // namespace test_support
