#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace zwirnel {

// Moves the file at `path` to the desktop's trash (the freedesktop.org trash on Linux, the
// recycle bin on Windows), but only while it is still the regular file the walk saw, by the
// checks of a deletion. False, with the file left where it is, when it is another file now,
// when its name's bytes do not survive the way through Qt's file names, or when its volume
// has no usable trash: the file is never deleted instead.
platform::ChangeResult MoveUnchangedFileToTrash(platform::Platform& platform, const platform::RecordedFile& file,
                                                const platform::ConfirmChange& confirm);

}  // namespace zwirnel
