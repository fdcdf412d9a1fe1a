// Reads every file of a NUL-separated list (the file named by the one argument) once,
// front to back: the read bound of a scan. One reused buffer of 128 KiB, small enough to
// stay in the processor's cache while the kernel copies into it; cat maps a fresh buffer
// for every file instead, which dominates its time on many small files.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace zwirnel {

namespace {

constexpr std::size_t kBlock = 128 * 1024;

bool ReadFile(const std::string& path, std::array<char, kBlock>& buffer)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ssize_t got = 0;
    while ((got = read(fd, buffer.data(), buffer.size())) > 0) {
    }
    close(fd);
    return got == 0;
}

}  // namespace

}  // namespace zwirnel

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: read_files LIST\n", stderr);
        return 2;
    }
    std::ifstream list(argv[1], std::ios::binary);
    if (!list) {
        std::perror(argv[1]);
        return 2;
    }
    alignas(4096) static std::array<char, zwirnel::kBlock> buffer;
    int status = 0;
    for (std::string path; std::getline(list, path, '\0');) {
        if (!zwirnel::ReadFile(path, buffer)) {
            std::perror(path.c_str());
            status = 1;
        }
    }
    return status;
}
