#include "download/download_manager.h"

namespace lornette {

std::string downloaderPath;

}  // namespace lornette
