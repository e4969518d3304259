// One downloadable file, as the result list shows it.
#pragma once

#include <string>

namespace lornette {

// The three cells of one result-list row.
struct ResultRow {
    std::string link;
    std::string fileName;
    std::string size;
};

}  // namespace lornette
