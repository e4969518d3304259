// The order of the stand-in's starts, kept as numbered files among its records.
#pragma once

#include <string>

namespace standin {

// The folder of the numbered start records inside the records folder.
inline constexpr const char* kStartsFolderName = "starts";

// Takes the next free start number, creating `records`\starts\<number>.txt with
// CREATE_NEW and writing `record` into it, and returns the number; 0 when no number could be
// taken (the folder cannot be made, or a file cannot be created for another reason than that the
// number is taken).
int recordStart(const std::string& records, const std::string& record);

}  // namespace standin
