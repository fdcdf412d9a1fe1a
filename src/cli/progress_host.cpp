/*
 * Keeps the latest scan figures and redraws them as one terminal line. The scan callbacks only
 * store numbers and ProcessMessages draws them, so the line changes no more often than that is
 * called.
 */
#include "cli/progress_host.h"

#include "common/text_forms.h"

namespace zwirnel::cli {

namespace {
constexpr const char* kClearLine = "\r\033[K";
}

void ProgressHost::ScanStarted()
{
    found_ = 0;
    comparing_ = false;
    percent_ = 0;
}

void ProgressHost::WalkFinished(std::int32_t found)
{
    found_ = found;
}

void ProgressHost::ScanProgressed(const ScanProgress& progress)
{
    found_ = progress.found;
    comparing_ = progress.candidates > 0;
    percent_ = progress.Percent();
}

void ProgressHost::ProcessMessages()
{
    if (!show_)
        return;
    const char* phase = comparing_ ? "Vergleiche" : "Suche Dateien";
    std::fprintf(terminal_, "%s%s: %s Dateien gefunden, %d%%", kClearLine, phase, FormatCount(found_).c_str(),
                 percent_);
    std::fflush(terminal_);
    drawn_ = true;
}

void ProgressHost::Finish()
{
    // With show_ off nothing was drawn, so no escape sequence is written either.
    if (drawn_)
        std::fputs(kClearLine, terminal_);
    drawn_ = false;
}

}  // namespace zwirnel::cli
