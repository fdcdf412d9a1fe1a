#include "cli/cli_options.h"

#include "platform/platform.h"

#include <string_view>

namespace zwirnel::cli {

const char* const kUsage = "Aufruf: zwirnel-cli [--json] [--quiet] ORDNER...\n"
                           "Sucht unter den Ordnern identische Dateien und gibt jede Gruppe aus:\n"
                           "die vollständigen Pfade, einer je Zeile, Gruppen durch eine Leerzeile getrennt.\n"
                           "Dateien, die sich nicht öffnen lassen, stehen auf der Standardfehlerausgabe.\n"
                           "\n"
                           "  --json    ein JSON-Dokument mit Zählern und dem ganzen Ergebnisbaum ausgeben\n"
                           "  --quiet   keine Fortschrittsanzeige\n"
                           "  --help    diese Hilfe zeigen\n"
                           "  --        alles Folgende sind Ordner, auch wenn es mit - beginnt\n";

std::optional<CliOptions> ParseArguments(const std::vector<std::string>& arguments)
{
    CliOptions options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.roots.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--quiet") {
            options.quiet = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else {
            return std::nullopt;
        }
    }
    if (!options.help && options.roots.empty())
        return std::nullopt;
    return options;
}

std::string AbsoluteRoot(const std::string& root, const std::string& currentDir)
{
    if (root.empty() || root.front() == '/' || currentDir.empty())
        return root;
    std::string_view rest = root;
    while (rest.starts_with("./")) {
        rest.remove_prefix(1);
        while (rest.starts_with('/'))
            rest.remove_prefix(1);
    }
    if (rest == ".")
        rest = {};
    return platform::WithTrailingSeparator(currentDir) + std::string(rest);
}

}  // namespace zwirnel::cli
