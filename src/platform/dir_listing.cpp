#include "platform/platform.h"

#include <algorithm>

namespace zwirnel::platform {

void DirListing::Clear()
{
    names_.clear();
    entries_.clear();
    cutShort_ = false;
}

DirListing::Entry& DirListing::Add(std::string_view name)
{
    Entry& entry = entries_.emplace_back();
    entry.nameOffset = static_cast<std::uint32_t>(names_.size());
    entry.nameLength = static_cast<std::uint32_t>(name.size());
    names_ += name;
    return entry;
}

void DirListing::SortByName()
{
    // string_view compares its chars as unsigned char, which is the byte order we promise.
    std::ranges::sort(entries_, [this](const Entry& a, const Entry& b) { return Name(a) < Name(b); });
}

}  // namespace zwirnel::platform
