#pragma once

#include "output/settings/partial_read.h"

#include <QString>

#include <vector>

namespace zwirnel {

// Each column's width in index order, every one followed by a comma: "310,85,120,450,".
QString ColumnWidthsToText(const std::vector<int>& widths);

// Reads what ColumnWidthsToText wrote, for a list of `columnCount` columns. The commas divide
// the text into lines; a trailing comma adds no line, two adjacent ones give an empty line. A
// text whose number of lines is not `columnCount` gives no widths. A line that is not a decimal
// integer ends the widths before it, with the error "'x' ist kein gültiger Integerwert.".
PartialRead<std::vector<int>> TextToColumnWidths(const QString& text, int columnCount);

// One character per item in list order: "1" marked, "0" not.
QString SummaryMarksToText(const std::vector<bool>& marks);

// The items, counted from 0, that a text unmarks in a list of `itemCount`: each "0" unmarks
// its item, every other character leaves it as it is, and a text of another length than the
// list unmarks none.
std::vector<int> UnmarkedSummaryItems(const QString& text, int itemCount);

// A colour's channels, each 0 to 255.
struct Rgb {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colours are stored as 0x00BBGGRR: red in the lowest byte; the highest byte is not read.
int RgbToValue(Rgb color);
Rgb ValueToRgb(int value);

}  // namespace zwirnel
