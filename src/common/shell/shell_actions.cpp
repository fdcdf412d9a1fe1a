#include "common/shell/shell_actions.h"

#include "common/shell/display_name.h"
#include "common/shell/message_box.h"
#include "platform/file_presence.h"
#include "platform/platform.h"

namespace zwirnel {

void OpenFile(const std::string& path)
{
    if (!platform::FilePresent(path)) {
        // The name the user knows the file by, without its folder.
        ShowMessageBox(QStringLiteral("Die Datei \"") + DisplayName(platform::SplitPath(path).name) +
                           QStringLiteral("\" konnte nicht gefunden werden."),
                       QStringLiteral("Explorer"), kMbIconError | kMbOk);
        return;
    }
    if (ShellOpen(path, {}) == kShellNoAssociation)
        OpenWith(path);
}

}  // namespace zwirnel
