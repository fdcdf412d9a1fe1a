#pragma once

#include <QString>

class QHeaderView;
class QListWidget;

namespace zwirnel {

// A result list column is never narrower or wider than this.
inline constexpr int kMinColumnWidth = 10;
inline constexpr int kMaxColumnWidth = 10000;

// Each column's width in index order, every one followed by a comma: "310,85,120,450,".
QString ColumnWidthsToString(const QHeaderView& header);

// Reads what ColumnWidthsToString wrote. The commas divide the text into lines; a trailing
// comma adds no line, two adjacent ones give an empty line. A text whose number of lines is not
// the number of columns changes nothing. A line that is not a decimal integer throws
// std::runtime_error ("'x' ist kein gültiger Integerwert."); the columns before it keep
// their new widths.
void StringToColumnWidths(QHeaderView& header, const QString& text);

// One character per item in list order: "1" marked, "0" not.
QString SummaryMarksToString(const QListWidget& list);

// A text of another length than the list changes nothing; otherwise each "0" unmarks its
// item, and every other character leaves its item as it is.
void StringToSummaryMarks(QListWidget& list, const QString& text);

}  // namespace zwirnel
