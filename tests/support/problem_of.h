#pragma once

#include "outcome/outcome.h"

#include <optional>
#include <string>

namespace zwirnel::test {

// The problem an outcome holds, or nothing when it is sound: for comparing with a case.
template <class T>
std::optional<std::string> ProblemOf(const Outcome<T>& outcome)
{
    if (outcome)
        return std::nullopt;
    return outcome.Why();
}

}  // namespace zwirnel::test
