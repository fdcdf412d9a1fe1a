/*
 * Converts column widths, summary marks and colours between their stored form and plain values,
 * without touching widgets or settings. Widths are the one case that can stop midway and report a
 * problem.
 */
#include "output/settings/settings_codecs.h"

#include "output/settings/decimal_integer.h"

#include <QStringList>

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
        // A carriage return followed by a line feed is one line end; without the skip it would add
        // an empty line.
        if (c == '\r' && at + 1 < text.size() && text.at(at + 1) == '\n')
            ++at;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

}  // namespace

QString ColumnWidthsToText(const std::vector<int>& widths)
{
    QString text;
    for (const int width : widths)
        text += QString::number(width) + ',';
    return text;
}

PartialRead<std::vector<int>> TextToColumnWidths(const QString& text, int columnCount)
{
    PartialRead<std::vector<int>> widths;
    // "310,85," becomes two lines and so fits two columns; "310,,85," becomes three, the middle
    // one empty.
    const QStringList lines = SplitLines(QString(text).replace(',', QStringLiteral("\r\n")));
    if (lines.size() != columnCount)
        return widths;
    for (const QString& line : lines) {
        const std::optional<int> width = ParseDecimalInteger(line);
        if (!width) {
            // For "310,x,120," and three columns, Read holds just 310 and the problem names 'x'.
            widths.Complete =
                Problem{QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(line).toStdString()};
            break;
        }
        widths.Read.push_back(*width);
    }
    return widths;
}

QString SummaryMarksToText(const std::vector<bool>& marks)
{
    QString text;
    for (const bool marked : marks)
        text += marked ? '1' : '0';
    return text;
}

std::vector<int> UnmarkedSummaryItems(const QString& text, int itemCount)
{
    std::vector<int> items;
    if (text.size() != itemCount)
        return items;
    for (int item = 0; item < itemCount; ++item) {
        if (text.at(item) == '0')
            items.push_back(item);
    }
    return items;
}

int RgbToValue(Rgb color)
{
    // Red 255, green 128 and blue 0 give 255 + 32768 = 33023. Channels are not masked, so one
    // above 255 would spill into its neighbour.
    return color.Red | color.Green << 8 | color.Blue << 16;
}

Rgb ValueToRgb(int value)
{
    return {value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF};
}

}  // namespace zwirnel
