#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zwirnel {

// Sets of two or more members of a size group, one after the other in one array: a group of
// ten thousand files in sets of four costs two arrays, not an array for every set.
class MemberSets {
public:
    // Adds `member` to the set being built.
    void Push(std::uint32_t member) { members_.push_back(member); }
    // Ends the set being built; a set of one member is no set and is dropped.
    void EndSet()
    {
        const std::uint32_t begin = ends_.empty() ? 0 : ends_.back();
        if (members_.size() - begin > 1)
            ends_.push_back(static_cast<std::uint32_t>(members_.size()));
        else
            members_.resize(begin);
    }
    // Room for `members` members in all, so that the array does not grow past them.
    void Reserve(std::size_t members) { members_.reserve(members); }

    std::size_t Count() const { return ends_.size(); }
    bool Empty() const { return ends_.empty(); }
    std::span<const std::uint32_t> operator[](std::size_t set) const
    {
        const std::uint32_t begin = set == 0 ? 0 : ends_[set - 1];
        return {members_.data() + begin, ends_[set] - begin};
    }

    // Puts each set's members in order, then the sets in the order of their first members.
    void Sort();

    friend bool operator==(const MemberSets&, const MemberSets&) = default;

private:
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> ends_;  // where each set ends in members_
};

}  // namespace zwirnel
