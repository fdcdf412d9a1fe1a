#pragma once

#include "scan/scan_filters.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zwirnel {

// The options dialog's page "Filter": the smallest file size a scan keeps and the names it
// leaves out. A pattern is checked as it is typed; one that cannot be used is not added.
class FilterSheet : public QWidget {
public:
    explicit FilterSheet(QWidget* parent = nullptr);

    enum SizeUnit { kBytes, kKilobytes, kMegabytes };

    QSpinBox* MinSizeValue;
    QComboBox* MinSizeUnit;  // the items in SizeUnit order
    QLineEdit* PatternEdit;
    QLabel* PatternMessage;  // why the typed pattern cannot be used; empty when it can
    QPushButton* AddButton;
    QListWidget* ExcludeList;
    QPushButton* RemoveButton;

    void AddPatternClick();
    void RemovePatternClick();

    // The patterns in list order, as UTF-8.
    std::vector<std::string> Patterns() const;
    void SetPatterns(const std::vector<std::string>& patterns);
    // What the next scan leaves out.
    ScanFilters Filters() const;

private:
    void PatternEdited();
};

}  // namespace zwirnel
