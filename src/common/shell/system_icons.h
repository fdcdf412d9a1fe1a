#pragma once

#include <QIcon>
#include <QString>

// The system's own icon lookups, which file_icons caches.
namespace zwirnel {

// The small icon of files whose names end in `extension` (with its dot, lower case; empty
// for files without one). The lookup goes by the name alone: no file is read.
QIcon LookUpTypeIcon(const QString& extension);
// The small icon that stands for a folder.
QIcon LookUpFolderIcon();

}  // namespace zwirnel
