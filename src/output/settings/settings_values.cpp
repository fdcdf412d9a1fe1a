#include "output/settings/settings_values.h"

#include "common/path_text.h"
#include "output/settings/decimal_integer.h"
#include "output/settings/settings_file.h"

#include <QByteArray>
#include <QFile>

#include <limits>

namespace zwirnel {

namespace {

Problem WrongType(const QString& name)
{
    return {QStringLiteral("Ungültiger Datentyp für '%1'").arg(name).toStdString()};
}

// The value as `read` gave it; absent when it gave nothing, of the wrong type when it gave
// nothing from a value that is there.
template <class T>
StoredValue<T> Present(std::optional<T> read, const QString& name)
{
    if (!read)
        return WrongType(name);
    return read;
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

StoredValue<int> ReadInteger(const QSettings& settings, const QString& name)
{
    if (!settings.contains(name))
        return std::optional<int>();
    return Present(IntegerOf(settings.value(name), IsRegistry(settings)), name);
}

StoredValue<bool> ReadSwitch(const QSettings& settings, const QString& name)
{
    const StoredValue<int> number = ReadInteger(settings, name);
    if (!number)
        return Problem{number.Why()};
    if (!*number)
        return std::optional<bool>();
    return std::optional<bool>(**number != 0);
}

StoredValue<QString> ReadString(const QSettings& settings, const QString& name)
{
    if (!settings.contains(name))
        return std::optional<QString>();
    const QVariant value = settings.value(name);
    if (value.typeId() != QMetaType::QString)
        return WrongType(name);
    return std::optional(value.toString());
}

StoredValue<std::string> ReadPath(const QSettings& settings, const QString& name)
{
    if (!settings.contains(name))
        return std::optional<std::string>();
    return Present(PathOf(settings.value(name)), name);
}

StoredValue<std::vector<std::string>> ReadPathList(const QSettings& settings, const QString& name)
{
    using Paths = std::vector<std::string>;
    if (!settings.contains(name))
        return std::optional<Paths>();
    const QVariant value = settings.value(name);
    // A file-based store writes an empty list as an invalid value and a list of one as its
    // one element.
    if (!value.isValid())
        return std::optional(Paths{});
    if (const std::optional<std::string> path = PathOf(value))
        return std::optional(Paths{*path});
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        return WrongType(name);
    Paths paths;
    for (const QVariant& element : value.toList()) {
        const std::optional<std::string> path = PathOf(element);
        if (!path)
            return WrongType(name);
        paths.push_back(*path);
    }
    return std::optional(std::move(paths));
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
