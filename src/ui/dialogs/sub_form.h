#pragma once

#include <QDialog>

class QCloseEvent;
class QEvent;
class QPushButton;

namespace zwirnel {

// Base of the secondary windows: the system's message font on the window and everything in
// it, Escape closes the window from any of its controls, and closing only hides it.
class TTntSubForm : public QDialog {
public:
    explicit TTntSubForm(QWidget* parent);

    // Gives the window the system's message font; the same font again changes nothing.
    void ApplySystemFont();

    // Escape and QDialog's own cancel paths go through close(), so closeEvent always runs.
    void reject() override;

protected:
    // A small window of fixed client size with only a close box, named and captioned.
    void MakeFixedDialog(const char* name, const QString& caption, QSize clientSize);
    // The window's default button "OK" (85 × 25) at `place`.
    QPushButton* AddOkButton(const char* name, QPoint place);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zwirnel
