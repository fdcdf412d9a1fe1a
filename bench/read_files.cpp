// Reads every file of a NUL-separated list (the file named by the first argument) once,
// front to back: the read bound of a scan. The optional second argument is the number of
// threads (default 1); they take the files from the list one after the other, so that a
// cold disk sees that many reads in flight. Each thread reuses one buffer of 128 KiB, small
// enough to stay in the processor's cache while the kernel copies into it; cat maps a fresh
// buffer for every file instead, which dominates its time on many small files.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace zwirnel {

namespace {

constexpr std::size_t kBlock = 128 * 1024;
constexpr int kMaxThreads = 1024;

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

// Reads the files not yet taken until none is left; false when one could not be read.
bool ReadShare(const std::vector<std::string>& paths, std::atomic<std::size_t>& next)
{
    alignas(4096) static thread_local std::array<char, kBlock> buffer;
    bool ok = true;
    for (std::size_t i = next++; i < paths.size(); i = next++) {
        if (!ReadFile(paths[i], buffer)) {
            std::perror(paths[i].c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

}  // namespace zwirnel

int main(int argc, char** argv)
{
    const int threads = argc == 3 ? std::atoi(argv[2]) : 1;
    if (argc < 2 || argc > 3 || threads < 1 || threads > zwirnel::kMaxThreads) {
        std::fputs("usage: read_files LIST [THREADS]\n", stderr);
        return 2;
    }
    std::ifstream list(argv[1], std::ios::binary);
    if (!list) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<std::string> paths;
    for (std::string path; std::getline(list, path, '\0');)
        paths.push_back(std::move(path));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            if (!zwirnel::ReadShare(paths, next))
                ok = false;
        });
    workers.clear();
    return ok ? 0 : 1;
}
