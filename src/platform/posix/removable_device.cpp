/*
 * Resolves a device path to its sysfs folder and reads the removable flag there or one level up;
 * whatever cannot be resolved or read counts as not removable.
 */
#include "platform/posix/removable_device.h"

#include "platform/removable_device.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace zwirnel::platform {

namespace posix {

bool DeviceIsRemovable(const std::string& device, const std::string& blockClassDir)
{
    constexpr std::string_view kDevPrefix = "/dev/";
    if (!device.starts_with(kDevPrefix))
        return false;
    std::error_code error;
    // The class entries are links into the device tree; only once resolved is a partition's parent
    // its disk, as in .../block/sdb/sdb1 and .../block/sdb.
    const std::filesystem::path block = std::filesystem::canonical(
        std::filesystem::path(blockClassDir) / device.substr(kDevPrefix.size()), error);
    if (error)
        return false;
    for (const std::filesystem::path& folder : {block, block.parent_path()}) {
        std::ifstream flag(folder / "removable");
        char value = 0;
        if (flag >> value)
            return value == '1';
    }
    return false;
}

}  // namespace posix

bool IsRemovableDevice(const std::string& device)
{
    return posix::DeviceIsRemovable(device, "/sys/class/block");
}

}  // namespace zwirnel::platform
