#pragma once

#include "outcome/outcome.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <vector>

namespace zwirnel {

// A stored value: nothing when it is absent, the problem when it is there with another type.
template <class T>
using StoredValue = Outcome<std::optional<T>>;

// Typed reads of one value of the current group; the problem of a value of another type is
// "Ungültiger Datentyp für 'Width'". A file-based store gives every number back as text, so
// there a text holding a decimal integer counts as an integer; in the registry a number is a
// REG_DWORD and nothing else.
StoredValue<int> ReadInteger(const QSettings& settings, const QString& name);
StoredValue<bool> ReadSwitch(const QSettings& settings, const QString& name);  // non-zero is on
StoredValue<QString> ReadString(const QSettings& settings, const QString& name);
StoredValue<std::string> ReadPath(const QSettings& settings, const QString& name);  // the path's bytes
// A list of paths as PathListValue keeps it; a single path counts as a list of one.
StoredValue<std::vector<std::string>> ReadPathList(const QSettings& settings, const QString& name);

// A path is kept as text when its bytes read as text and come back unchanged from it, and
// as a byte array otherwise, so that no folder name is altered on its way through.
QVariant PathValue(const std::string& path);
// Each path as PathValue keeps it: a list of texts when every path is one, so that the
// registry holds plain strings, and a list of texts and byte arrays otherwise.
QVariant PathListValue(const std::vector<std::string>& paths);

}  // namespace zwirnel
