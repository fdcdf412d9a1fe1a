/*
 * Turns exceptions that would leave an event or the whole run into an error box and a fallback
 * result.
 */
#include "ui/app/handler_errors.h"

#include "common/shell/message_box.h"
#include "common/application_title.h"

#include <QString>

#include <cstdlib>
#include <exception>

namespace zwirnel {

namespace {

void ShowError(const QString& text)
{
    ShowMessageBox(text, kApplicationTitle, kMbOk | kMbIconError);
}

}  // namespace

bool DeliverShowingErrors(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError("Unbekannter Fehler.");
    }
    return false;
}

int RunShowingErrors(const std::function<int()>& run)
{
    // Stays the result when `run` throws, because the assignment below is then skipped; the
    // wrapper's own bool is not needed.
    int code = EXIT_FAILURE;
    DeliverShowingErrors([&] {
        code = run();
        return true;
    });
    return code;
}

}  // namespace zwirnel
