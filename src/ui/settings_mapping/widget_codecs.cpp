/*
 * Moves state between Qt widgets and the plain values the text codecs work on. Reading collects
 * one value per column or row and hands them to the codec; writing lets the codec parse the text
 * first and then sets the widget.
 */
#include "ui/settings_mapping/widget_codecs.h"

#include <QHeaderView>
#include <QListWidget>

#include <algorithm>

namespace zwirnel {

QString ColumnWidthsToString(const QHeaderView& header)
{
    std::vector<int> widths;
    for (int column = 0; column < header.count(); ++column)
        widths.push_back(header.sectionSize(column));
    return ColumnWidthsToText(widths);
}

Outcome<> StringToColumnWidths(QHeaderView& header, const QString& text)
{
    // The column count goes in, so a text for another number of columns yields no widths.
    const PartialRead<std::vector<int>> widths = TextToColumnWidths(text, header.count());
    int column = 0;
    // Sections are logical indexes on both ways, so moved columns keep their own widths; a stored
    // 5 becomes 10.
    for (const int width : widths.Read)
        header.resizeSection(column++, std::clamp(width, kMinColumnWidth, kMaxColumnWidth));
    return widths.Complete;
}

QString SummaryMarksToString(const QListWidget& list)
{
    std::vector<bool> marks;
    for (int row = 0; row < list.count(); ++row)
        marks.push_back(list.item(row)->checkState() == Qt::Checked);
    return SummaryMarksToText(marks);
}

void StringToSummaryMarks(QListWidget& list, const QString& text)
{
    for (const int row : UnmarkedSummaryItems(text, list.count()))
        list.item(row)->setCheckState(Qt::Unchecked);
}

QColor ColorOf(Rgb color)
{
    return QColor(color.Red, color.Green, color.Blue);
}

Rgb RgbOf(const QColor& color)
{
    return {color.red(), color.green(), color.blue()};
}

}  // namespace zwirnel
