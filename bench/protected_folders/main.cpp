// Times adding FOLDERS protected folders (default 80000) and checking as many entries' folders
// against them, half of them below one, half beside. Prints one line.
#include "cleanup/protected_folders.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    const int count = Setting("FOLDERS", 80000);
    std::vector<std::string> folders;
    std::vector<std::string> dirs;
    for (int i = 0; i < count; ++i) {
        // As the list and the files give them: ending in the separator.
        const std::string folder =
            "/home/user/projects/p" + std::to_string(i / 100) + "/part" + std::to_string(i) + "/";
        folders.push_back(folder);
        dirs.push_back(i % 2 == 0 ? folder + "src/module/" : folder.substr(0, folder.size() - 1) + "x/src/module/");
    }

    const auto start = std::chrono::steady_clock::now();
    zwirnel::cleanup::ProtectedFolders protectedFolders;
    for (std::string& folder : folders)
        protectedFolders.Add(std::move(folder));
    const double added = MillisecondsSince(start);
    const auto checkStart = std::chrono::steady_clock::now();
    int covered = 0;
    for (const std::string& dir : dirs)
        covered += protectedFolders.Covers(dir) ? 1 : 0;
    const double checked = MillisecondsSince(checkStart);
    std::printf("%d folders added in %.1f ms, %d folders checked in %.1f ms (%d covered)\n", count, added,
                count, checked, covered);
    return covered == count / 2 + count % 2 ? EXIT_SUCCESS : EXIT_FAILURE;
}
