#include "platform/regional_settings.h"

#include <locale>
#include <stdexcept>

namespace zwirnel::platform {

// The locale the environment names (LC_ALL, LC_NUMERIC, LANG); the global locale stays as it is.
char RegionalDecimalSeparator()
{
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        return '.';  // the environment names a locale that does not exist
    }
}

}  // namespace zwirnel::platform
