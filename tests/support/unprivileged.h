#pragma once

#include "support/temp_tree.h"

namespace zwirnel::test {

// File modes do not hold for root, so a test that needs them to hold runs its check in a
// child process (a death test) that calls this first: as root, the child opens the tree's
// root to everyone and takes the identity of the user "nobody"; as anyone else it does
// nothing. A failure ends the child with status 125.
void BecomeUnprivileged(const TempTree& tree);

}  // namespace zwirnel::test
