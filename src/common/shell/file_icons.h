#pragma once

#include <QIcon>

#include <string>

namespace zwirnel {

// The small icon of the file's type, looked up once per extension and then cached, so that a
// long list costs one lookup per type. The file itself is not read.
QIcon FileIcon(const std::string& path);
// The folder icon, for the headers of the result list: on Windows the Windows folder's own.
QIcon FolderIcon();
// The icon of a drive: on Windows the one the shell shows for its root ("C:\"), on Linux
// that of a network or a local volume.
QIcon DriveIcon(const std::string& root);

}  // namespace zwirnel
