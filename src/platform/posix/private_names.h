#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

// The names this program gives files for a moment while it changes them (".zwirnel-link-",
// ".zwirnel-aside-", the process id and a count), and what an interrupted run left of them.
namespace zwirnel::platform::posix {

inline constexpr std::string_view kLinkKind = "link";
inline constexpr std::string_view kAsideKind = "aside";

// The `attempt`th private name of this process for `kind`.
std::string PrivateName(std::string_view kind, int attempt);

// True for a private name of either kind whose process no longer runs.
bool IsLeftoverName(std::string_view name);

// Removes the leftover names in the open folder `folder` that are only a second name of their
// file: a leftover that is the only name of its data stays, and the walk lists it like any file.
void RemoveLeftoverLinks(int folder);

// Sweeps each folder once a run, however many of its files are changed: a process that ended
// in the middle of a change leaves at most one name per folder, and listing a large folder for
// every file deleted there would cost more than the deletions themselves.
class LeftoverSweep {
public:
    void Once(int folder);

private:
    std::mutex mutex_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> swept_;  // device and inode
};

}  // namespace zwirnel::platform::posix
