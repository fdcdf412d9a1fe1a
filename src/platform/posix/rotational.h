#pragma once

#include <cstdint>
#include <string>

namespace zwirnel::platform::posix {

// Whether the block device `device` (st_dev) is a spinning disk, as sysfs says under
// `blockDir` (normally /sys/dev/block): the device's own queue, or for a partition its
// disk's. False for devices without a queue (tmpfs, network and other virtual ones).
bool DeviceIsRotational(std::uint64_t device, const std::string& blockDir);

}  // namespace zwirnel::platform::posix
