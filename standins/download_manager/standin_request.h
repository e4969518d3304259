// What the stand-in was asked to do, from its command line.
#pragma once

#include <string>
#include <vector>

namespace standin {

struct DownloadRequest {
    std::string url;       // after "/d"
    std::string fileName;  // after "/f", cut down to a name that cannot leave its folder
};

// The arguments of the command line as the C runtime splits them (standin_arguments.cpp).
std::vector<std::string> commandLineArguments();
DownloadRequest requestFrom(const std::vector<std::string>& arguments);
// The arguments one to a line, "argument N: text", control characters as \xNN.
std::string describeArguments(const std::vector<std::string>& arguments);

}  // namespace standin
