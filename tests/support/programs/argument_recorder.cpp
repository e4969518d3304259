// A host program for the tests: writes the arguments it received, each followed by a zero byte,
// to a file named after its own executable with ".args" appended. With the last argument "/hang"
// it then waits until it is ended; otherwise it exits with its argument count.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    {
        std::ofstream record(self + ".args.partial", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < argc; ++i) {
            record << argv[i] << '\0';
        }
    }
    // Appears whole or not at all.
    std::filesystem::rename(self + ".args.partial", self + ".args");
    if (argc > 1 && std::string(argv[argc - 1]) == "/hang") {
        for (;;) {
            pause();
        }
    }
    return argc;
}
