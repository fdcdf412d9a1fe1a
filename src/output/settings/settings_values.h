#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <vector>

namespace zwirnel {

// Typed reads of one value of the current group. Each gives nothing when the value is absent,
// and throws std::runtime_error ("Ungültiger Datentyp für 'Width'") when it is there with
// another type. A file-based store gives every number back as text, so there a text holding a
// decimal integer counts as an integer; in the registry a number is a REG_DWORD and nothing else.
std::optional<int> ReadInteger(const QSettings& settings, const QString& name);
std::optional<bool> ReadSwitch(const QSettings& settings, const QString& name);  // non-zero is on
std::optional<QString> ReadString(const QSettings& settings, const QString& name);
std::optional<std::string> ReadPath(const QSettings& settings, const QString& name);  // the path's bytes
// A list of paths as PathListValue keeps it; a single path counts as a list of one.
std::optional<std::vector<std::string>> ReadPathList(const QSettings& settings, const QString& name);

// A path is kept as text when its bytes read as text and come back unchanged from it, and
// as a byte array otherwise, so that no folder name is altered on its way through.
QVariant PathValue(const std::string& path);
// Each path as PathValue keeps it: a list of texts when every path is one, so that the
// registry holds plain strings, and a list of texts and byte arrays otherwise.
QVariant PathListValue(const std::vector<std::string>& paths);

}  // namespace zwirnel
