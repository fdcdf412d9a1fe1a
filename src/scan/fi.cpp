#include "scan/fi.h"

namespace zwirnel {

std::string_view ExtensionOf(std::string_view name)
{
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

void NodeName::TakeExtension()
{
    extLength_ = static_cast<std::uint32_t>(ExtensionOf(View()).size());
}

}  // namespace zwirnel
