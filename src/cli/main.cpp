#include "cleanup/protected_folders.h"
#include "cli/cli_options.h"
#include "cli/progress_host.h"
#include "cli/result_output.h"
#include "output/clock/report_clock.h"
#include "output/html_report.h"
#include "output/result_file/result_json_writer.h"
#include "platform/platform.h"
#include "scan/scan_object.h"
#include "scan/scan_roots.h"
#include "scan/scan_summary.h"
#include "zwirnel_version.h"

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zwirnel;

namespace {

constexpr int kMallocArenas = 8;

bool WriteAll(std::FILE* stream, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

// Empty when the current folder is gone; relative roots then stay as they are.
std::string CurrentDir()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

void WarnAboutSkippedRoots(platform::Platform& platform, const std::vector<std::string>& roots)
{
    for (const std::string& root : roots) {
        platform::FileIdentity identity;
        if (root.empty() || !platform.DirectoryIdentity(platform::WithTrailingSeparator(root), identity))
            std::fprintf(stderr, "zwirnel-cli: kein Ordner, wird übersprungen: %s\n", root.c_str());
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
    const std::string name(platform::SplitPath(path).name);
    std::fprintf(stderr, "zwirnel-cli: \"%s\" konnte nicht exportiert werden.\n", name.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string problem;
    const auto options = cli::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), &problem);
    if (!options) {
        if (!problem.empty())
            std::fprintf(stderr, "zwirnel-cli: %s\n", problem.c_str());
        std::fputs(cli::kUsage, stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(cli::kUsage, stdout);
        return 0;
    }
    if (options->version) {
        std::fputs("zwirnel-cli " ZWIRNEL_VERSION "\n", stdout);
        return 0;
    }

    // glibc gives each thread of a busy process an arena of its own, up to eight per core;
    // eight in all serve the workers as fast and keep less memory lying idle.
    mallopt(M_ARENA_MAX, kMallocArenas);

    platform::Platform& platform = platform::NativePlatform();
    platform.LowerProcessPriority();
    WarnAboutSkippedRoots(platform, options->roots);

    cli::ProgressHost host(stderr, !options->quiet && isatty(STDERR_FILENO) == 1);
    ResultTree tree;
    TScanObject scan(platform, host);
    host.Attach(&scan);
    scan.SetTree(&tree);
    scan.FThreads = options->threads;
    scan.FFilters = options->filters;
    const std::string currentDir = CurrentDir();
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
        std::fprintf(stderr, "zwirnel-cli: %s\n", scanFailure.c_str());
        return 1;
    }
    const ScanSummary summary = ScanSummary::Of(scan);

    bool written = true;
    if (options->json) {
        const auto isProtected = [&protectedFolders](std::string_view dir) {
            return protectedFolders.Covers(dir);
        };
        written = WriteAll(stdout, ResultFileText(tree, summary, context, isProtected) + '\n');
    } else {
        written = WriteAll(stdout, cli::PlainDuplicates(scan));
        WriteAll(stderr, cli::PlainDenied(scan));
    }
    if (std::fflush(stdout) != 0 || !written) {
        std::perror("zwirnel-cli: Ausgabe");
        return 1;
    }
    if (options->htmlFile && !ExportReport(tree, summary, *options->htmlFile, options->title))
        return 1;
    return 0;
}
