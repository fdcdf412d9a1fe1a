/*
 * Uses the folder's path, byte for byte, as its key.
 */
#include "platform/folder_key.h"

namespace zwirnel::platform {

std::string FolderKey(std::string_view folder)
{
    return std::string(folder);
}

}  // namespace zwirnel::platform
