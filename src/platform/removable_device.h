#pragma once

#include <string>

namespace zwirnel::platform {

// True when the block device a volume is mounted from ("/dev/sdb1", as the mount table names
// it) can be taken out: a stick, a card, a drive on a cable. False for every other source.
bool IsRemovableDevice(const std::string& device);

}  // namespace zwirnel::platform
