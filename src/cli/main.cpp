#include "cleanup/protected_folders.h"
#include "cli/cli_options.h"
#include "cli/progress_host.h"
#include "cli/result_output.h"
#include "output/clock/report_clock.h"
#include "output/html_report.h"
#include "output/result_file/result_json_writer.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/process_environment.h"
#include "scan/scan_object.h"
#include "scan/scan_roots.h"
#include "scan/scan_summary.h"
#include "zwirnel_version.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <optional>
#include <stdexcept>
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

}  // namespace

int main(int argc, char** argv)
{
    std::string problem;
    const auto options = cli::ParseArguments(platform::ProgramArguments(argc, argv), &problem);
    if (!options) {
        if (!problem.empty())
            Complain(problem);
        platform::WriteText(stderr, cli::kUsage);
        return 2;
    }
    if (options->help) {
        platform::WriteText(stdout, cli::kUsage);
        return 0;
    }
    if (options->version) {
        platform::WriteText(stdout, "zwirnel-cli " ZWIRNEL_VERSION "\n");
        return 0;
    }

#ifdef __GLIBC__
    // glibc gives each thread of a busy process an arena of its own, up to eight per core;
    // eight in all serve the workers as fast and keep less memory lying idle.
    constexpr int kMallocArenas = 8;
    mallopt(M_ARENA_MAX, kMallocArenas);
#endif

    platform::Platform& platform = platform::NativePlatform();
    platform.LowerProcessPriority();
    WarnAboutSkippedRoots(platform, options->roots);

    cli::ProgressHost host(stderr, !options->quiet && platform::IsTerminal(stderr));
    ResultTree tree;
    TScanObject scan(platform, host);
    host.Attach(&scan);
    scan.SetTree(&tree);
    scan.FThreads = options->threads;
    scan.FFilters = options->filters;
    const std::string currentDir = platform::CurrentFolder();
    std::vector<std::string> roots;
    for (const std::string& root : options->roots)
        roots.push_back(cli::AbsoluteRoot(root, currentDir));
    // A folder inside another one given is walked as part of it, not a second time.
    scan.FRoots = OutermostFolders(roots);
    cleanup::ProtectedFolders protectedFolders;
    for (const std::string& folder : options->protectedFolders)
        protectedFolders.Add(cli::AbsoluteRoot(folder, currentDir));
    const ResultFileContext context =
        ScanStartContext(scan.FRoots, scan.FFilters, protectedFolders.Folders());
    std::string scanFailure;
    try {
        scan.Scan();
    } catch (const std::runtime_error& failure) {
        scanFailure = failure.what();
    }
    host.Finish();
    if (!scanFailure.empty()) {
        Complain(scanFailure);
        return 1;
    }
    const ScanSummary summary = ScanSummary::Of(scan);

    bool written = true;
    if (options->json) {
        const auto isProtected = [&protectedFolders](std::string_view dir) {
            return protectedFolders.Covers(dir);
        };
        written = platform::WriteText(stdout, ResultFileText(tree, summary, context, isProtected) + '\n');
    } else {
        written = cli::WritePlainDuplicates(scan, stdout);
        platform::WriteText(stderr, cli::PlainDenied(scan));
    }
    if (std::fflush(stdout) != 0 || !written) {
        std::perror("zwirnel-cli: Ausgabe");
        return 1;
    }
    if (options->htmlFile && !ExportReport(tree, summary, *options->htmlFile, options->title))
        return 1;
    return 0;
}
