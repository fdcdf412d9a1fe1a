#pragma once

#include "outcome/outcome.h"

namespace zwirnel {

// What a read gave before it met a value it could not take. Whoever applies what was read
// does so first and then tells the problem, so that what came before the bad value stays
// applied.
template <class Values>
struct PartialRead {
    Values Read{};
    Outcome<> Complete;  // the text the user is shown about the value the read stopped at
};

}  // namespace zwirnel
