/*
 * Looks a device up in sysfs by its number alone and reads the rotational flag of its queue.
 */
#include "platform/posix/rotational.h"

#include <sys/sysmacros.h>

#include <fstream>

namespace zwirnel::platform::posix {

namespace {

// 1 or 0 from a queue/rotational file; -1 when there is none.
int ReadFlag(const std::string& path)
{
    std::ifstream file(path);
    int flag = -1;
    if (!(file >> flag))
        return -1;
    return flag;
}

}  // namespace

bool DeviceIsRotational(std::uint64_t device, const std::string& blockDir)
{
    const std::string node =
        blockDir + "/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    // Device 8:17 gives "8:17" below blockDir; that entry is a link, so ".." is taken from its
    // target, which for a partition leads to the disk's folder.
    for (const char* queue : {"/queue/rotational", "/../queue/rotational"}) {
        const int flag = ReadFlag(node + queue);
        if (flag >= 0)
            return flag == 1;
    }
    return false;
}

}  // namespace zwirnel::platform::posix
