#include "output/settings/settings_values.h"

#include "common/path_text.h"
#include "output/settings/decimal_integer.h"
#include "output/settings/settings_file.h"

#include <QByteArray>
#include <QFile>

#include <limits>
#include <stdexcept>

namespace zwirnel {

namespace {

[[noreturn]] void ThrowWrongType(const QString& name)
{
    throw std::runtime_error(QStringLiteral("Ungültiger Datentyp für '%1'").arg(name).toStdString());
}

// The registry's numbers are REG_DWORD, which reads back as int: any other type there is
// another registry type. A file gives every number back as text, and within the process
// what was set in the form it was set in.
std::optional<int> IntegerOf(const QVariant& value, bool registry)
{
    if (registry && value.typeId() != QMetaType::Int)
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
        return static_cast<int>(value.toUInt());  // a 32-bit number, two's complement
    case QMetaType::LongLong: {
        const qlonglong number = value.toLongLong();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    case QMetaType::QString:
        return ParseDecimalInteger(value.toString());
    default:
        return std::nullopt;
    }
}

// A path stored as text or, where its bytes are no text, as a byte array.
std::optional<std::string> PathOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    if (value.typeId() == QMetaType::QString)
        return QStringToPath(value.toString());
    return std::nullopt;
}

}  // namespace

std::optional<int> ReadInteger(const QSettings& settings, const QString& name)
{
    if (!settings.contains(name))
        return std::nullopt;
    const std::optional<int> number = IntegerOf(settings.value(name), IsRegistry(settings));
    if (!number)
        ThrowWrongType(name);
    return number;
}

std::optional<bool> ReadSwitch(const QSettings& settings, const QString& name)
{
    const std::optional<int> number = ReadInteger(settings, name);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<QString> ReadString(const QSettings& settings, const QString& name)
{
    if (!settings.contains(name))
        return std::nullopt;
    const QVariant value = settings.value(name);
    if (value.typeId() != QMetaType::QString)
        ThrowWrongType(name);
    return value.toString();
}

std::optional<std::string> ReadPath(const QSettings& settings, const QString& name)
{
    if (!settings.contains(name))
        return std::nullopt;
    const std::optional<std::string> path = PathOf(settings.value(name));
    if (!path)
        ThrowWrongType(name);
    return path;
}

std::optional<std::vector<std::string>> ReadPathList(const QSettings& settings, const QString& name)
{
    if (!settings.contains(name))
        return std::nullopt;
    const QVariant value = settings.value(name);
    // A file-based store writes an empty list as an invalid value and a list of one as its
    // one element.
    if (!value.isValid())
        return std::vector<std::string>{};
    if (const std::optional<std::string> path = PathOf(value))
        return std::vector{*path};
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        ThrowWrongType(name);
    std::vector<std::string> paths;
    for (const QVariant& element : value.toList()) {
        const std::optional<std::string> path = PathOf(element);
        if (!path)
            ThrowWrongType(name);
        paths.push_back(*path);
    }
    return paths;
}

QVariant PathValue(const std::string& path)
{
    const QString text = PathToQString(path);
    if (QStringToPath(text) == path)
        return text;
    return QByteArray::fromStdString(path);
}

QVariant PathListValue(const std::vector<std::string>& paths)
{
    QVariantList values;
    bool allText = true;
    for (const std::string& path : paths) {
        values.append(PathValue(path));
        allText = allText && values.back().typeId() == QMetaType::QString;
    }
    if (!allText)
        return values;
    QStringList texts;
    for (const QVariant& value : values)
        texts.append(value.toString());
    return texts;
}

}  // namespace zwirnel
