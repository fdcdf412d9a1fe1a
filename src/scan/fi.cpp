/*
 * Takes an extension from the last dot on, so "a.tar.gz" gives ".gz"; a NodeName without kTaken
 * has none.
 */
#include "scan/fi.h"

namespace zwirnel {

std::string_view ExtensionOf(std::string_view name)
{
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

std::string_view NodeName::Extension() const
{
    return sizeAndTaken_ & kTaken ? ExtensionOf(View()) : std::string_view{};
}

}  // namespace zwirnel
