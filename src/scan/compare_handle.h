#pragma once

#include "platform/file_handle.h"
#include "scan/result_tree.h"

namespace zwirnel {

// One member's file while its size group is compared.
class CompareHandle {
public:
    enum class State : std::uint8_t {
        Unused,    // denied or not taking part: never read
        Open,      // open for the whole group
        Changed,   // no longer the regular file of the walk: different from every member
        Deferred,  // no descriptor was free: opened for each comparison it takes part in
    };

    TreeNode* member = nullptr;
    State state = State::Unused;
    bool everOpened = false;  // a deferred member is known to open only once it did
    platform::FileHandle file;
};

}  // namespace zwirnel
