#pragma once

#include "platform/platform.h"

namespace zwirnel::cleanup {

// True when the two files, each still a regular file of its recorded size, hold the same
// bytes right now; false as well when either cannot be opened or read to its end.
bool SameContent(platform::Platform& platform, const platform::RecordedFile& one,
                 const platform::RecordedFile& other);

}  // namespace zwirnel::cleanup
