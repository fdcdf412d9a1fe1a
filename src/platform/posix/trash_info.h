#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The text of a .trashinfo file, which tells a file manager where a trashed entry came from
// and when it went.
namespace zwirnel::platform::posix {

// `path` with every byte outside the unreserved set (letters, digits, '-', '.', '_', '~')
// written as '%' and two upper-case hex digits; '/' stays. Bytes that are no UTF-8 pass
// through like any other.
std::string PercentEncodedPath(std::string_view path);

// "[Trash Info]" with the encoded `path` and `deleted` as local time.
std::string TrashInfoText(std::string_view path, std::time_t deleted);

}  // namespace zwirnel::platform::posix
