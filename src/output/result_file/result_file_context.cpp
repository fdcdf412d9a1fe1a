/*
 * Stamps a scan's context with its start time in UTC and checks such stamps when they are read
 * back; the strftime format and kTimePattern must keep describing the same 20 characters.
 */
#include "output/result_file/result_file_context.h"

#include <array>
#include <ctime>

namespace zwirnel {

namespace {

// 'd' stands for one digit, every other character for itself.
constexpr std::string_view kTimePattern = "dddd-dd-ddTdd:dd:ddZ";

// Checks neither bounds nor digits, so the caller must have matched the pattern first: "05" gives
// 0, then 0 * 10 + 5 = 5.
int Number(const std::string& text, std::size_t at, std::size_t length)
{
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

ResultFileContext ScanStartContext(const std::vector<std::string>& roots, const ScanFilters& filters,
                                   std::vector<std::string> protectedFolders)
{
    // Filled by position: the order must follow the struct's members, as swapped string lists
    // would still compile.
    return {roots, IsoUtcTime(std::chrono::system_clock::now()), filters.minSize, filters.excludePatterns,
            std::move(protectedFolders)};
}

std::string IsoUtcTime(std::chrono::system_clock::time_point moment)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return {text.data(), length};
}

bool IsIsoUtcTime(const std::string& text)
{
    // Equal lengths keep the indexing below in bounds.
    if (text.size() != kTimePattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kTimePattern[i] == 'd' ? !digit : text[i] != kTimePattern[i])
            return false;
    }
    const int month = Number(text, 5, 2);
    const int day = Number(text, 8, 2);
    // Second 60 passes because UTC has leap seconds.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && Number(text, 11, 2) < 24 &&
           Number(text, 14, 2) < 60 && Number(text, 17, 2) <= 60;
}

}  // namespace zwirnel
