#include "cli/progress_host.h"

#include "common/text_forms.h"
#include "scan/scan_object.h"

namespace zwirnel::cli {

namespace {
constexpr const char* kClearLine = "\r\033[K";
}

void ProgressHost::ProcessMessages()
{
    if (!show_ || !scan_)
        return;
    const char* phase = scan_->FCandidates > 0 ? "Vergleiche" : "Suche Dateien";
    std::fprintf(terminal_, "%s%s: %s Dateien gefunden, %d%%", kClearLine, phase,
                 FormatCount(scan_->FFound).c_str(), ProgressPosition());
    std::fflush(terminal_);
    drawn_ = true;
}

void ProgressHost::Finish()
{
    if (drawn_)
        std::fputs(kClearLine, terminal_);
    drawn_ = false;
}

}  // namespace zwirnel::cli
