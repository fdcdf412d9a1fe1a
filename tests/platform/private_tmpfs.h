#pragma once

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace zwirnel::test {

// Runs `body` in a child process with a mount namespace of its own, in which a fresh tmpfs
// with `options` covers `mountPoint`; the child's failures show in the output. False when the
// system refuses the namespace or the mount.
inline bool RunWithTmpfsAt(const std::string& mountPoint, const std::function<void()>& body,
                           const char* options = "size=1m,mode=0755")
{
    constexpr int kRefused = 125;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options) != 0)
            std::_Exit(kRefused);
        body();
        std::fflush(stdout);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    EXPECT_GT(child, 0);
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kRefused)
        return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's failures are above";
    return true;
}

}  // namespace zwirnel::test
