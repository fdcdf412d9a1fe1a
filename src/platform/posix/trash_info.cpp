/*
 * Builds the text of a trash info file from a path, escaped byte by byte so that a line break in a
 * name cannot start a new line, and a local time.
 */
#include "platform/posix/trash_info.h"

#include <array>

namespace zwirnel::platform::posix {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string LocalTime(std::time_t time)
{
    std::tm local{};
    std::array<char, 32> text{};
    // A time that cannot be converted or formatted gives an empty string; the DeletionDate line is
    // then written without a value.
    if (::localtime_r(&time, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &local) == 0)
        return {};
    return text.data();
}

}  // namespace

std::string PercentEncodedPath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char byte : path) {
        // Where char is signed, byte 0xC3 would be negative and the shift would index before kHex;
        // unsigned, it gives "%C3".
        const auto c = static_cast<unsigned char>(byte);
        if (IsUnreserved(c) || c == '/') {
            encoded += byte;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

std::string TrashInfoText(std::string_view path, std::time_t deleted)
{
    return "[Trash Info]\nPath=" + PercentEncodedPath(path) + "\nDeletionDate=" + LocalTime(deleted) + "\n";
}

}  // namespace zwirnel::platform::posix
