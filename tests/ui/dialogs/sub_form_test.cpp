/*
 * Checks what the secondary windows have in common: Escape closes them from whichever control has
 * the focus, and their labels follow the system's message font. The first fixture builds all three
 * windows on one scan. The second replaces the application's message box font before a test
 * creates its window and puts the old one back afterwards, because that font is shared by the
 * whole process.
 */
#include "dialog_harness.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace zwirnel {
namespace {

struct SecondaryWindows : testing::Test {
    test::DialogScan run;
    TStatusForm status{run.scan, run.platform, nullptr};
    TOptionsForm options{nullptr};
    // A fixed drive list stands in for the machine's own, so the drives page has the same single
    // row everywhere.
    TSearchForm search{run.scan, nullptr, [] { return std::vector<DI>{{"C", "/c/", kDriveFixed}}; }};
};

TEST_F(SecondaryWindows, EscapeClosesEachWindowFromAChildControl)
{
    struct Case {
        const char* name;
        QWidget* window;
        std::function<void()> openPage;
        QWidget* control;
    };
    const Case cases[] = {
        {"status", &status, [] {}, status.StopButton},
        {"options view", &options, [this] { options.PageControl->setCurrentIndex(0); }, options.Settings},
        {"options export", &options, [this] { options.PageControl->setCurrentIndex(1); },
         options.ExportTitle},
        {"search drives", &search, [this] { search.PageControl->setCurrentIndex(0); }, search.DriveView},
        {"search folders", &search, [this] { search.PageControl->setCurrentIndex(1); },
         search.FolderTreeView},
    };
    run.scan.FStopped = 0;
    for (const Case& c : cases) {
        // The page must be in front before the window shows, or its control would be hidden and
        // could not take the focus.
        c.openPage();
        c.window->show();
        c.control->setFocus();
        QTest::keyClick(c.control, Qt::Key_Escape);
        EXPECT_FALSE(c.window->isVisible()) << c.name;
    }
    // The progress window's close rules: closing stops the scan.
    EXPECT_EQ(run.scan.FStopped, 1);
}

struct MessageFont : testing::Test {
    MessageFont()
    {
        // Seven points more than the ordinary font, so a label that kept the ordinary one is
        // noticed.
        font.setPointSize(QApplication::font().pointSize() + 7);
        QApplication::setFont(font, "QMessageBox");
    }
    ~MessageFont() override { QApplication::setFont(saved, "QMessageBox"); }

    // Initialized before the constructor's body runs, so it holds the font from before the change.
    QFont saved = QApplication::font("QMessageBox");
    QFont font = QApplication::font();
};

TEST_F(MessageFont, LabelsInPagesAndGroupsTakeTheSystemMessageFont)
{
    TOptionsForm options(nullptr);
    for (QLabel* label : options.findChildren<QLabel*>()) {
        if (label->window() != &options)
            continue;  // the colour dialog is a window of its own
        EXPECT_EQ(label->font().pointSize(), font.pointSize()) << label->text().toStdString();
    }
}

TEST_F(MessageFont, ChangedSystemFontReachesTheWindowAndMovesTheValueLabels)
{
    test::DialogScan run;
    TStatusForm status(run.scan, run.platform, nullptr);
    // Width under the first font; the larger one set below must exceed it.
    const int captionWidth = status.TimeLabel->width();

    // What the platform does when the desktop's fonts change.
    font.setPointSize(font.pointSize() + 6);
    QApplication::setFont(font, "QMessageBox");
    QEvent themeChange(QEvent::ThemeChange);
    // Sent by hand, as no desktop is there to announce the change.
    QApplication::sendEvent(&status, &themeChange);
    EXPECT_EQ(status.FileOneLabel->font().pointSize(), font.pointSize());
    EXPECT_GT(status.TimeLabel->width(), captionWidth);
    // The value columns are placed from the caption's new right edge, 15 pixels after the upper
    // caption and 10 after the file caption.
    EXPECT_EQ(status.TimeLabelContent->x(), status.TimeLabel->x() + status.TimeLabel->width() + 15);
    EXPECT_EQ(status.StatusLabelContent->x(), status.TimeLabelContent->x());
    EXPECT_EQ(status.FileOneLabelContent->x(), status.FileOneLabel->x() + status.FileOneLabel->width() + 10);
    EXPECT_EQ(status.FileTwoLabelContent->x(), status.FileOneLabelContent->x());
}

// Counts the font changes a window is told of.
struct FontChanges : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only counts; returning false lets the window handle the event as usual.
        count += event->type() == QEvent::FontChange ? 1 : 0;
        return false;
    }
    int count = 0;
};

TEST_F(MessageFont, SameFontAgainChangesNothing)
{
    TOptionsForm options(nullptr);
    FontChanges changes;
    options.installEventFilter(&changes);
    // The window took this font when it was built, so even the first call must change nothing.
    options.ApplySystemFont();
    options.ApplySystemFont();
    EXPECT_EQ(changes.count, 0);
}

}  // namespace
}  // namespace zwirnel
