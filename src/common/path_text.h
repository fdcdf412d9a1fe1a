#pragma once

#include <QString>

#include <string>
#include <string_view>

// Paths inside the program are the bytes the system names files by (UTF-8 on Linux, WTF-8
// with backslashes on Windows); Qt names them in UTF-16. Both ways are exact where the path
// came from the system, so a converted path reaches the same file.
namespace zwirnel {

QString PathToQString(std::string_view path);
// On Windows with the native separators, as every path inside the program has them.
std::string QStringToPath(const QString& path);

}  // namespace zwirnel
