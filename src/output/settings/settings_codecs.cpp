#include "output/settings/settings_codecs.h"

#include "output/settings/decimal_integer.h"

#include <QHeaderView>
#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace zwirnel {

namespace {

// Lines end at a carriage return, a line feed or both; the text after the last line end is a
// line only if it is not empty.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines << line;
        line.clear();
        if (c == '\r' && at + 1 < text.size() && text.at(at + 1) == '\n')
            ++at;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

}  // namespace

QString ColumnWidthsToString(const QHeaderView& header)
{
    QString text;
    for (int column = 0; column < header.count(); ++column)
        text += QString::number(header.sectionSize(column)) + ',';
    return text;
}

void StringToColumnWidths(QHeaderView& header, const QString& text)
{
    const QStringList lines = SplitLines(QString(text).replace(',', QStringLiteral("\r\n")));
    if (lines.size() != header.count())
        return;
    for (int column = 0; column < header.count(); ++column) {
        const QString& line = lines.at(column);
        const std::optional<int> width = ParseDecimalInteger(line);
        if (!width)
            throw std::runtime_error(
                QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(line).toStdString());
        header.resizeSection(column, std::clamp(*width, kMinColumnWidth, kMaxColumnWidth));
    }
}

QString SummaryMarksToString(const QListWidget& list)
{
    QString text;
    for (int row = 0; row < list.count(); ++row)
        text += list.item(row)->checkState() == Qt::Checked ? '1' : '0';
    return text;
}

void StringToSummaryMarks(QListWidget& list, const QString& text)
{
    if (text.size() != list.count())
        return;
    for (int row = 0; row < list.count(); ++row) {
        if (text.at(row) == '0')
            list.item(row)->setCheckState(Qt::Unchecked);
    }
}

}  // namespace zwirnel
