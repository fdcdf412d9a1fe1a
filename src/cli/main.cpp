#include "cleanup/protected_folders.h"
#include "cli/cli_options.h"
#include "cli/progress_host.h"
#include "cli/result_output.h"
#include "output/clock/report_clock.h"
#include "output/html_report.h"
#include "output/scan_display.h"
#include "output/result_file/result_json_writer.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/process_environment.h"
#include "scan/scan_object.h"
#include "scan/scan_roots.h"
#include "output/scan_summary.h"
#include "zwirnel_version.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <optional>
#include <exception>
#include <string>
#include <vector>

using namespace zwirnel;

namespace {

void Complain(const std::string& message)
{
    platform::WriteText(stderr, "zwirnel-cli: " + message + "\n");
}

void WarnAboutSkippedRoots(platform::Platform& platform, const std::vector<std::string>& roots)
{
    for (const std::string& root : roots) {
        platform::FileIdentity identity;
        if (root.empty() || !platform.DirectoryIdentity(platform::WithTrailingSeparator(root), identity))
            Complain("kein Ordner, wird übersprungen: " + root);
    }
}

// The message names the file without its folder, as the desktop program's does.
bool ExportReport(const ResultTree& tree, const ScanSummary& summary, const std::string& path,
                  const std::optional<std::string>& title)
{
    ReportOptions report = DefaultReportOptions();
    if (title)
        report.title = *title;
    if (WriteReportFile(path, BuildHtmlReport(tree, summary, report, LocalReportClock())))
        return true;
    Complain("\"" + std::string(platform::SplitPath(path).name) + "\" konnte nicht exportiert werden.");
    return false;
}

// The arguments were not understood: why, when it is known, and how they go.
int RefuseArguments(const std::string& problem)
{
    if (!problem.empty())
        Complain(problem);
    platform::WriteText(stderr, cli::kUsage);
    return 2;
}

// --help or --version: the answer is all there is to do.
int AnswerQuestion(const cli::CliOptions& options)
{
    platform::WriteText(stdout, options.help ? cli::kUsage : "zwirnel-cli " ZWIRNEL_VERSION "\n");
    return 0;
}

void LimitMallocArenas()
{
#ifdef __GLIBC__
    // glibc gives each thread of a busy process an arena of its own, up to eight per core;
    // eight in all serve the workers as fast and keep less memory lying idle.
    constexpr int kMallocArenas = 8;
    mallopt(M_ARENA_MAX, kMallocArenas);
#endif
}

std::vector<std::string> AbsoluteFolders(const std::vector<std::string>& folders, const std::string& currentDir)
{
    std::vector<std::string> absolute;
    for (const std::string& folder : folders)
        absolute.push_back(cli::AbsoluteRoot(folder, currentDir));
    return absolute;
}

// False, having said why, when the walk found more files than a scan can hold.
bool RunScan(TScanObject& scan, cli::ProgressHost& host)
{
    const ScanEnd end = scan.Scan();
    host.Finish();
    if (end != ScanEnd::outOfRoom)
        return true;
    Complain(kOutOfRoomMessage);
    return false;
}

// The result on standard output, the files denied on standard error, and the report when
// one was asked for. Returns the exit code.
int WriteResult(const cli::CliOptions& options, const TScanObject& scan, const ResultFileContext& context,
                const cleanup::ProtectedFolders& protectedFolders)
{
    const ScanSummary summary = ScanSummary::Of(scan);
    bool written = true;
    if (options.json) {
        const auto isProtected = [&protectedFolders](std::string_view dir) {
            return protectedFolders.Covers(dir);
        };
        written = platform::WriteText(stdout, ResultFileText(*scan.FTree, summary, context, isProtected) + '\n');
    } else {
        written = scan.FListing == ScanListing::unique ? cli::WritePlainUnique(scan, stdout)
                                                       : cli::WritePlainDuplicates(scan, stdout);
        platform::WriteText(stderr, cli::PlainDenied(scan));
    }
    if (std::fflush(stdout) != 0 || !written) {
        std::perror("zwirnel-cli: Ausgabe");
        return 1;
    }
    if (options.htmlFile && !ExportReport(*scan.FTree, summary, *options.htmlFile, options.title))
        return 1;
    return 0;
}

int Run(int argc, char** argv)
{
    const auto options = cli::ParseArguments(platform::ProgramArguments(argc, argv));
    if (!options)
        return RefuseArguments(options.Why());
    if (options->help || options->version)
        return AnswerQuestion(*options);
    LimitMallocArenas();

    platform::Platform& platform = platform::NativePlatform();
    platform.LowerProcessPriority();
    WarnAboutSkippedRoots(platform, options->roots);

    cli::ProgressHost host(stderr, !options->quiet && platform::IsTerminal(stderr));
    ResultTree tree;
    TScanObject scan(platform, host);
    scan.SetTree(&tree);
    scan.FThreads = options->threads;
    scan.FFilters = options->filters;
    scan.FIdenticalFolders = options->folders;
    const std::string currentDir = platform::CurrentFolder();
    // A folder inside another one given is walked as part of it, not a second time; with
    // --isolate its files still count as a copy of their own.
    const std::vector<std::string> folders = AbsoluteFolders(options->roots, currentDir);
    scan.FRoots = OutermostFolders(folders);
    scan.FListing = options->unique ? ScanListing::unique : ScanListing::duplicates;
    scan.FIsolate = options->isolate;
    scan.FCopyFolders = folders;
    cleanup::ProtectedFolders protectedFolders;
    for (const std::string& folder : AbsoluteFolders(options->protectedFolders, currentDir))
        protectedFolders.Add(folder);
    const ResultFileContext context =
        ScanStartContext(scan.FRoots, scan.FFilters, protectedFolders.Folders());
    if (!RunScan(scan, host))
        return 1;
    return WriteResult(*options, scan, context, protectedFolders);
}

}  // namespace

// What nobody foresaw ends here, said on standard error, with the failure code.
int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& unforeseen) {
        Complain(unforeseen.what());
        return 1;
    }
}
