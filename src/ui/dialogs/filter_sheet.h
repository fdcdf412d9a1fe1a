#pragma once

#include "scan/scan_filters.h"

#include <QWidget>

#include <functional>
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
// leaves out; a pattern is checked as it is typed, one that cannot be used is not added. Below
// them the protected folders, which the main window keeps, each can be taken off the list.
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
    QListWidget* ProtectedList;  // each item's text shown, its path's bytes as its data
    QPushButton* RemoveProtectedButton;

    void AddPatternClick();
    void RemovePatternClick();
    // Hands the selected protected folder to ProtectedFolderRemoved.
    void RemoveProtectedClick();

    // The folders' bytes in their order; the selection is lost.
    void SetProtectedFolders(const std::vector<std::string>& folders);
    // Told a folder's bytes when the user takes it off the list; it updates the list.
    std::function<void(const std::string& folder)> ProtectedFolderRemoved;

    // The patterns in list order, as UTF-8.
    std::vector<std::string> Patterns() const;
    void SetPatterns(const std::vector<std::string>& patterns);
    // What the next scan leaves out.
    ScanFilters Filters() const;

private:
    void PatternEdited();
};

}  // namespace zwirnel
