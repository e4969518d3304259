// Where the stand-in keeps what it downloads, and, apart from the user's files, what it records.
#pragma once

#include <optional>
#include <string>

namespace standin {

// The folder of the stand-in's records inside the user's local application data.
inline constexpr const char* kRecordsFolderName = "download-manager-standin";

// The user's Downloads known folder in the ANSI code page, as the platform names it; none when it
// cannot be had.
std::optional<std::string> downloadsFolder();

// The folder of the stand-in's records, LOCALAPPDATA\download-manager-standin, made when it is
// not there yet; none when it cannot be had.
std::optional<std::string> recordsFolder();

}  // namespace standin
