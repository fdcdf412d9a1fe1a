#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace zwirnel {

// What a read gave before it met a value it could not take, and the text the user is shown
// about that value. Whoever applies what was read does so first and then throws, so that
// what came before the bad value stays applied.
template <class Values>
struct PartialRead {
    Values Read{};
    std::optional<std::string> Error;

    void ThrowIfFailed() const
    {
        if (Error)
            throw std::runtime_error(*Error);
    }
};

}  // namespace zwirnel
