/*
 * Adds the separators first, then keeps a root unless a shorter one is a prefix of it or an equal
 * one was kept already.
 */
#include "scan/scan_roots.h"

#include "platform/platform.h"

#include <algorithm>

namespace zwirnel {

std::vector<std::string> OutermostFolders(const std::vector<std::string>& folders)
{
    std::vector<std::string> roots;
    roots.reserve(folders.size());
    for (const std::string& folder : folders) {
        if (!folder.empty())
            roots.push_back(platform::WithTrailingSeparator(folder));
    }
    std::vector<std::string> outermost;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const bool inside = std::ranges::any_of(roots, [&](const std::string& other) {
            // The strict size test keeps a root from ruling out itself; equal roots are left to
            // the search below.
            return other.size() < roots[i].size() && roots[i].starts_with(other);
        });
        if (!inside && std::ranges::find(outermost, roots[i]) == outermost.end())
            outermost.push_back(roots[i]);
    }
    return outermost;
}

}  // namespace zwirnel
