#pragma once

#include "outcome/outcome.h"
#include "output/settings/settings_codecs.h"

#include <QColor>
#include <QString>

class QHeaderView;
class QListWidget;

namespace zwirnel {

// A result list column is never narrower or wider than this.
inline constexpr int kMinColumnWidth = 10;
inline constexpr int kMaxColumnWidth = 10000;

// The stored text of the header's column widths (ColumnWidthsToText).
QString ColumnWidthsToString(const QHeaderView& header);

// Applies a stored text of column widths (TextToColumnWidths), each width within the column
// limits. A text whose number of lines is not the number of columns changes nothing. A line
// that is not a decimal integer stops it with the problem "'x' ist kein gültiger
// Integerwert."; the columns before it keep their new widths.
Outcome<> StringToColumnWidths(QHeaderView& header, const QString& text);

// The stored text of the list's marks (SummaryMarksToText).
QString SummaryMarksToString(const QListWidget& list);

// Each "0" of a text as long as the list unmarks its item; nothing else changes a mark.
void StringToSummaryMarks(QListWidget& list, const QString& text);

QColor ColorOf(Rgb color);
Rgb RgbOf(const QColor& color);

}  // namespace zwirnel
