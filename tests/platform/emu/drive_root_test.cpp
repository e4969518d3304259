// The desktop's drives on the host: it removes only the folder it made itself.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "support/emulated_desktop.h"

namespace {

namespace fs = std::filesystem;
using test_support::EmulatedDesktopTest;

// Points the host's temporary folder elsewhere for the life of the test.
class TemporaryFolderTest : public EmulatedDesktopTest {
  protected:
    void TearDown() override {
        if (saved_) {
            setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        EmulatedDesktopTest::TearDown();
    }
    void useTemporaryFolder(const std::string& folder) {
        if (const char* current = std::getenv("TMPDIR")) {
            saved_ = current;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(TemporaryFolderTest, ADriveFolderThatCannotBeMadeIsAnErrorNotTheTemporaryFolderItself) {
    useTemporaryFolder("/proc");  // a folder in which nothing can be made
    EXPECT_THROW(emu::control::reset(), std::runtime_error);
    EXPECT_NE(emu::control::hostPath("C:\\a").rfind("/proc", 0), 0u)
        << "the temporary folder itself became the desktop's drives";
}

TEST_F(EmulatedDesktopTest, AFolderGivenAsDriveRootOutlivesTheDesktop) {
    const fs::path given =
        fs::temp_directory_path() / ("lornette-given-" + std::to_string(getpid()));
    fs::create_directories(given / "C");
    std::ofstream(given / "C" / "keep.txt") << "mine";
    emu::control::setDriveRoot(given.string());
    EXPECT_TRUE(PathFileExistsA("C:\\keep.txt"));
    emu::control::reset();
    EXPECT_TRUE(fs::exists(given / "C" / "keep.txt"));
    fs::remove_all(given);
}

}  // namespace
