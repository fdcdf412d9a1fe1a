/*
 * Starts a program with posix_spawnp, gathers what it writes to stdout and stderr through two
 * pipes, and returns both texts with its status. The pipe ends sit in owners that close them on
 * every path, including when an exception leaves the function. Both pipes are read to their end
 * before the child is waited for, since a child stuck on a full pipe would never exit.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

extern char** environ;

namespace zwirnel::test {

namespace {

// Takes the error as an argument because the posix_spawn family returns it instead of setting
// errno.
[[noreturn]] void Throw(int error, const char* what)
{
    throw std::system_error(error, std::generic_category(), what);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // The source is left with -1, so that just one of the two objects closes the descriptor.
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return fd_; }
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

struct Pipe {
    Descriptor read;
    Descriptor write;
};

// Close-on-exec, so that the child keeps only the ends it gets as stdout and stderr.
Pipe MakePipe()
{
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0)
        Throw(errno, "pipe2");
    return {Descriptor(fds[0]), Descriptor(fds[1])};
}

class SpawnActions {
public:
    SpawnActions()
    {
        if (const int error = ::posix_spawn_file_actions_init(&actions_))
            Throw(error, "posix_spawn_file_actions_init");
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }

    void Open(int fd, const char* path, int flags)
    {
        if (const int error = ::posix_spawn_file_actions_addopen(&actions_, fd, path, flags, 0))
            Throw(error, "posix_spawn_file_actions_addopen");
    }
    // The copy made by dup2 lacks close-on-exec, so it survives into the program while the
    // original pipe ends are closed there.
    void Dup(int from, int to)
    {
        if (const int error = ::posix_spawn_file_actions_adddup2(&actions_, from, to))
            Throw(error, "posix_spawn_file_actions_adddup2");
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Reads both pipes at once until both are closed, so that a child filling one of them
// never blocks while the other is read.
void Drain(Descriptor& outRead, Descriptor& errRead, ProgramResult& result)
{
    std::array<pollfd, 2> watched{{{outRead.Get(), POLLIN, 0}, {errRead.Get(), POLLIN, 0}}};
    const std::array<std::string*, 2> sinks{&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            Throw(errno, "poll");
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            // Every reported event leads to a read, a bare hang-up too: read then returns 0, which
            // retires this pipe below.
            if (watched[i].fd < 0 || watched[i].revents == 0)
                continue;
            std::array<char, 4096> buffer{};
            const ssize_t count = ::read(watched[i].fd, buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                Throw(errno, "read");
            if (count == 0) {
                watched[i].fd = -1;  // poll skips it from now on
                --open;
            } else {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(count));
            }
        }
    }
}

int WaitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            Throw(errno, "waitpid");
    }
    // Without WUNTRACED, waitpid reports just children that have ended, so one that did not exit
    // was killed: exit(3) gives 3, SIGKILL (9) gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv)
{
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    SpawnActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Dup(out.write.Get(), STDOUT_FILENO);
    actions.Dup(err.write.Get(), STDERR_FILENO);

    // The pointers borrow the strings in `argv`, which outlive the spawn call; the list must end
    // with a null pointer.
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t child = 0;
    if (const int error =
            ::posix_spawnp(&child, arguments[0], actions.Get(), nullptr, arguments.data(), environ))
        Throw(error, argv[0].c_str());
    // Only the child may hold the write ends now, or the reads below would never see the end.
    out.write.Close();
    err.write.Close();

    ProgramResult result;
    Drain(out.read, err.read, result);
    result.status = WaitFor(child);
    return result;
}

}  // namespace zwirnel::test
