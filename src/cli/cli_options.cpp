#include "cli/cli_options.h"

#include "platform/platform.h"
#include "platform/process_environment.h"

#include <charconv>
#include <string_view>

namespace zwirnel::cli {

const char* const kUsage =
    "Aufruf: zwirnel-cli [--json] [--quiet] [--threads N] [--html DATEI [--title TEXT]] ORDNER...\n"
    "Sucht unter den Ordnern identische Dateien und gibt jede Gruppe aus:\n"
    "die vollständigen Pfade, einer je Zeile, Gruppen durch eine Leerzeile getrennt.\n"
    "Dateien, die sich nicht öffnen lassen, stehen auf der Standardfehlerausgabe.\n"
    "\n"
    "  --json    ein JSON-Dokument mit Zählern und dem ganzen Ergebnisbaum ausgeben\n"
    "  --quiet   keine Fortschrittsanzeige\n"
    "  --threads N  mit N Threads lesen und vergleichen (Vorgabe: einer je Kern)\n"
    "  --html DATEI  zusätzlich einen HTML-Bericht in DATEI schreiben\n"
    "  --title TEXT  Überschrift des Berichts (Vorgabe: Suchergebnisse; leer: keine)\n"
    "  --help    diese Hilfe zeigen\n"
    "  --version  die Version zeigen\n"
    "  --        alles Folgende sind Ordner, auch wenn es mit - beginnt\n";

namespace {

// A whole number from 1 to 1024, nothing else.
std::optional<int> ParseThreads(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 1024)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<CliOptions> ParseArguments(const std::vector<std::string>& arguments)
{
    CliOptions options;
    bool optionsEnded = false;
    std::string valueOf;  // the option whose value comes next
    for (const std::string& argument : arguments) {
        if (valueOf == "--threads") {
            const std::optional<int> threads = ParseThreads(argument);
            if (!threads)
                return std::nullopt;
            options.threads = *threads;
            valueOf.clear();
        } else if (valueOf == "--html") {
            options.htmlFile = argument;
            valueOf.clear();
        } else if (valueOf == "--title") {
            options.title = argument;
            valueOf.clear();
        } else if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.roots.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--quiet") {
            options.quiet = true;
        } else if (argument == "--threads" || argument == "--html" || argument == "--title") {
            valueOf = argument;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            return std::nullopt;
        }
    }
    const bool titleWithoutReport = options.title && !options.htmlFile;
    if (!valueOf.empty() || titleWithoutReport ||
        (!options.help && !options.version && options.roots.empty()))
        return std::nullopt;
    return options;
}

std::string AbsoluteRoot(const std::string& given, const std::string& currentDir)
{
    const std::string root = platform::NativeSeparators(given);
    if (root.empty() || platform::IsAbsolutePath(root) || currentDir.empty())
        return root;
    constexpr char kCurrentStep[] = {'.', platform::kPathSeparator, '\0'};
    std::string_view rest = root;
    while (rest.starts_with(kCurrentStep)) {
        rest.remove_prefix(1);
        while (rest.starts_with(platform::kPathSeparator))
            rest.remove_prefix(1);
    }
    if (rest == ".")
        rest = {};
    return platform::WithTrailingSeparator(currentDir) + std::string(rest);
}

}  // namespace zwirnel::cli
