#pragma once

#include <QDialog>

class QCloseEvent;
class QEvent;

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
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zwirnel
