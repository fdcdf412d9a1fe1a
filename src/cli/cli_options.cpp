/*
 * Turns the command line into CliOptions and makes full paths of given folders. ParseArguments
 * walks the arguments once with two pieces of state: valueOf, the option still waiting for its
 * value, and optionsEnded, set by "--". ParseThreads and ParseSize judge the numbers and return
 * nothing unless the whole text fits. Checks that concern several options wait until the walk is
 * over, since options may come in any order. Folders are stored as given; AbsoluteRoot is a
 * separate step for the caller.
 */
#include "cli/cli_options.h"

#include "platform/platform.h"
#include "platform/process_environment.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace zwirnel::cli {

// Printed for --help and after refused arguments, so a new option needs its lines here as well as
// its branch in ParseArguments. The extern declaration in the header is what gives this const
// pointer external linkage.
const char* const kUsage =
    "Aufruf: zwirnel-cli [--json] [--folders] [--quiet] [--threads N]\n"
    "                    [--html DATEI [--title TEXT]] [--min-size N[K|M|G]]\n"
    "                    [--exclude MUSTER]... [--protect ORDNER]...\n"
    "                    [--isolate] [--unique] ORDNER...\n"
    "Sucht unter den Ordnern identische Dateien und gibt jede Gruppe aus:\n"
    "die vollständigen Pfade, einer je Zeile, Gruppen durch eine Leerzeile getrennt.\n"
    "Dateien, die sich nicht öffnen lassen, stehen auf der Standardfehlerausgabe.\n"
    "\n"
    "  --json    das Ergebnis als JSON-Dokument ausgeben (Zähler, ganzer Ergebnisbaum),\n"
    "            das \"Ergebnis öffnen...\" im Programm wieder anzeigt\n"
    "  --folders  zuerst jede Gruppe gleicher Ordner ausgeben (Pfade mit Trennzeichen am Ende),\n"
    "            danach nur die Gruppen von Dateien außerhalb dieser Ordner\n"
    "  --quiet   keine Fortschrittsanzeige\n"
    "  --threads N  mit N Threads lesen und vergleichen (Vorgabe: einer je Kern)\n"
    "  --html DATEI  zusätzlich einen HTML-Bericht in DATEI schreiben\n"
    "  --title TEXT  Überschrift des Berichts (Vorgabe: Suchergebnisse; leer: keine)\n"
    "  --min-size N[K|M|G]  Dateien unter N Bytes (K, M, G: KB, MB, GB) auslassen\n"
    "  --exclude MUSTER  Ordner und Dateien auslassen, deren Name auf das Shell-Muster passt,\n"
    "            etwa .git, node_modules oder *.tmp; mehrfach möglich\n"
    "  --protect ORDNER  Dateien in ORDNER und darunter als geschützt kennzeichnen\n"
    "            (im JSON \"protected\": true); mehrfach möglich\n"
    "  --isolate  nur Kopien zwischen verschiedenen angegebenen Ordnern: die Dateien unter\n"
    "            einem Ordner zählen als eine Kopie\n"
    "  --unique  die Dateien ohne Kopie ausgeben, einen Pfad je Zeile, Ordner für Ordner\n"
    "  --help    diese Hilfe zeigen\n"
    "  --version  die Version zeigen\n"
    "  --        alles Folgende sind Ordner, auch wenn es mit - beginnt\n";

namespace {

// A whole number from 1 to 1024, nothing else.
std::optional<int> ParseThreads(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no white space, takes no plus sign and stops at the first character that
    // does not fit, so comparing `end` refuses "8x" and "8 ". Refusing 0 leaves that value in
    // CliOptions to mean that no number was given.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 1024)
        return std::nullopt;
    return value;
}

// A whole number of bytes, with K, M or G (or the same in small letters) for steps of 1024.
std::optional<std::int64_t> ParseSize(std::string_view text)
{
    std::int64_t factor = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'K':
        case 'k':
            factor = std::int64_t{1} << 10;
            break;
        case 'M':
        case 'm':
            factor = std::int64_t{1} << 20;
            break;
        case 'G':
        case 'g':
            factor = std::int64_t{1} << 30;
            break;
        default:
            break;
        }
    }
    // A factor above 1 means that a letter was found at the end. Taking it off can leave nothing,
    // as with "K" alone, which is refused below.
    if (factor > 1)
        text.remove_suffix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Dividing the limit keeps the multiplication below from overflowing: with G the largest
    // number accepted is 8589934591, and 8589934592 is refused. "10K" gives 10240, and 0 is a
    // valid size.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > std::numeric_limits<std::int64_t>::max() / factor)
        return std::nullopt;
    return value * factor;
}

}  // namespace

Outcome<CliOptions> ParseArguments(const std::vector<std::string>& arguments)
{
    // Arguments not understood at all are refused without a sentence: the usage says it.
    const Problem notUnderstood{""};
    const auto refuse = [](std::string why) { return Problem{std::move(why)}; };
    CliOptions options;
    bool optionsEnded = false;
    // While this is set, the next argument is taken as the value whatever it looks like: "--title
    // --json" makes "--json" the heading, and an empty argument gives an empty one. Each branch
    // that takes a value has to clear it, or the following argument would be taken as a value too.
    // A repeated --threads, --html, --title or --min-size replaces the earlier value, while
    // --exclude and --protect add to their lists.
    std::string valueOf;  // the option whose value comes next
    for (const std::string& argument : arguments) {
        if (valueOf == "--threads") {
            const std::optional<int> threads = ParseThreads(argument);
            if (!threads)
                return notUnderstood;
            options.threads = *threads;
            valueOf.clear();
        } else if (valueOf == "--html") {
            options.htmlFile = argument;
            valueOf.clear();
        } else if (valueOf == "--title") {
            options.title = argument;
            valueOf.clear();
        } else if (valueOf == "--protect") {
            options.protectedFolders.push_back(argument);
            valueOf.clear();
        } else if (valueOf == "--min-size") {
            const std::optional<std::int64_t> size = ParseSize(argument);
            if (!size)
                return refuse("Ungültige Größe für --min-size: \"" + argument +
                              "\" (erwartet: eine ganze Zahl, wahlweise mit K, M oder G).");
            options.filters.minSize = *size;
            valueOf.clear();
        } else if (valueOf == "--exclude") {
            if (const Outcome<> checked = CheckPattern(argument); !checked)
                return refuse(checked.Why());
            options.filters.excludePatterns.push_back(argument);
            // An empty argument is tested for before its first character is read. It counts as a
            // folder, and so does "-" alone.
            valueOf.clear();
        } else if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.roots.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--folders") {
            options.folders = true;
        } else if (argument == "--quiet") {
            options.quiet = true;
        } else if (argument == "--isolate") {
            options.isolate = true;
        } else if (argument == "--unique") {
            options.unique = true;
        } else if (argument == "--threads" || argument == "--html" || argument == "--title" ||
                   argument == "--min-size" || argument == "--exclude" || argument == "--protect") {
            valueOf = argument;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            return notUnderstood;
        }
    }
    // Identical folders are made of sets of identical files, which a list of files without a
    // copy does not have.
    if (options.folders && options.unique)
        return refuse("--folders und --unique schließen einander aus.");
    const bool titleWithoutReport = options.title && !options.htmlFile;
    // A valueOf still set means that the last option came without its value. --help and --version
    // excuse only the missing folder, so "--help --title x" is still refused for want of --html;
    // an empty title counts as given there too.
    if (!valueOf.empty() || titleWithoutReport ||
        (!options.help && !options.version && options.roots.empty()))
        return notUnderstood;
    return options;
}

std::string AbsoluteRoot(const std::string& given, const std::string& currentDir)
{
    // Separators are made the system's first, because the steps below look for kPathSeparator
    // only.
    const std::string root = platform::NativeSeparators(given);
    // An empty root stays empty instead of turning into the current folder.
    if (root.empty() || platform::IsAbsolutePath(root) || currentDir.empty())
        return root;
    // Ends in a NUL because starts_with takes it as a C string.
    constexpr char kCurrentStep[] = {'.', platform::kPathSeparator, '\0'};
    std::string_view rest = root;
    // Each round drops the dot and all separators after it, so the rest cannot begin with a
    // separator: ".//./a" becomes "./a", then "a". "../a" does not match and keeps its step, as
    // does a "./" further inside.
    while (rest.starts_with(kCurrentStep)) {
        rest.remove_prefix(1);
        while (rest.starts_with(platform::kPathSeparator))
            rest.remove_prefix(1);
    }
    // "." alone, or what "./." leaves, is the current folder itself: with "/home/u" the result is
    // "/home/u/".
    if (rest == ".")
        rest = {};
    return platform::WithTrailingSeparator(currentDir) + std::string(rest);
}

}  // namespace zwirnel::cli
