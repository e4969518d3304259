#include "support/host_programs.h"

#include <filesystem>

namespace test_support {

void installArgumentRecorder(const std::string& windowsPath) {
    const std::filesystem::path target = emu::control::hostPath(windowsPath);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(LORNETTE_ARGUMENT_RECORDER, target,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace test_support
