#pragma once

#include <string>

namespace zwirnel::platform::posix {

// Whether the device node `device` ("/dev/sdb1") is removable, as sysfs says under
// `blockClassDir` (normally /sys/class/block): the flag of the device, or for a partition
// the flag of its disk, where sysfs keeps it.
bool DeviceIsRemovable(const std::string& device, const std::string& blockClassDir);

}  // namespace zwirnel::platform::posix
