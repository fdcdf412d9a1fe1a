/*
 * Gives up root in a test's child process and checks that it is gone.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zwirnel::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

}  // namespace

void BecomeUnprivileged(const TempTree& tree)
{
    if (::geteuid() != 0)
        return;
    // The order matters: after setuid the process may no longer change its groups or the root
    // folder's mode.
    const bool dropped = ::chmod(tree.Root().c_str(), 0755) == 0 && ::setgroups(0, nullptr) == 0 &&
                         ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0;
    if (!dropped || ::geteuid() == 0)
        std::_Exit(125);
}

}  // namespace zwirnel::test
