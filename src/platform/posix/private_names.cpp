/*
 * Builds names that carry the process id, and removes entries so named once that process is gone.
 * PrivateName and IsLeftoverName must agree on the format: prefix, kind, process id and attempt,
 * joined by '-'. LeftoverSweep::Once lets each folder through to RemoveLeftoverLinks a single
 * time.
 */
#include "platform/posix/private_names.h"

#include "platform/posix/entry_facts.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>

namespace zwirnel::platform::posix {

namespace {

constexpr std::string_view kPrefix = ".zwirnel-";

struct DirCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// Reads the decimal number that starts `text` up to `end`, and moves `text` past it.
bool ReadNumber(std::string_view& text, char end, long& number)
{
    const auto [past, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || past == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(past - text.data()));
    // A null `end` means that the number must be the last thing in the text.
    if (end == '\0')
        return text.empty();
    if (text.empty() || text.front() != end)
        return false;
    text.remove_prefix(1);
    return true;
}

bool ProcessHasEnded(long pid)
{
    // Signal 0 only asks whether the process exists. EPERM means that it does, so ESRCH alone
    // counts as ended. Zero and negative ids would address process groups.
    return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string PrivateName(std::string_view kind, int attempt)
{
    return std::string(kPrefix) + std::string(kind) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(attempt);
}

bool IsLeftoverName(std::string_view name)
{
    if (!name.starts_with(kPrefix))
        return false;
    name.remove_prefix(kPrefix.size());
    bool known = false;
    for (const std::string_view kind : {kLinkKind, kAsideKind}) {
        if (name.starts_with(kind) && name.substr(kind.size()).starts_with('-')) {
            name.remove_prefix(kind.size() + 1);
            known = true;
            break;
        }
    }
    long pid = 0;
    long attempt = 0;
    return known && ReadNumber(name, '-', pid) && ReadNumber(name, '\0', attempt) && ProcessHasEnded(pid);
}

void RemoveLeftoverLinks(int folder)
{
    // closedir will close this descriptor, so the folder is opened anew and the caller's stays
    // open.
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return;
    const std::unique_ptr<DIR, DirCloser> listing(::fdopendir(readable));
    // fdopendir takes over the descriptor only when it succeeds.
    if (!listing) {
        ::close(readable);
        return;
    }
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsLeftoverName(entry->d_name))
            continue;
        const std::optional<EntryFacts> facts = FactsAt(folder, entry->d_name);
        // A second link means the content is still there under another name; a file with a single
        // link is kept.
        if (facts && facts->IsRegularFile() && facts->links > 1)
            ::unlinkat(folder, entry->d_name, 0);
    }
}

void LeftoverSweep::Once(int folder)
{
    const std::optional<EntryFacts> facts = FactsOfOpen(folder);
    if (!facts)
        return;
    {
        // The lock covers only the set, so a slow sweep does not hold up other folders.
        const std::lock_guard lock(mutex_);
        if (!swept_.emplace(facts->identity.device, facts->identity.inode).second)
            return;
    }
    RemoveLeftoverLinks(folder);
}

}  // namespace zwirnel::platform::posix
