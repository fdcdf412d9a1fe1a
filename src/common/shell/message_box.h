#pragma once

#include <QString>

namespace zwirnel {

// Style bits and answers numbered as the Windows message box numbers them.
inline constexpr unsigned kMbOk = 0x0, kMbYesNoCancel = 0x3, kMbYesNo = 0x4, kMbIconError = 0x10,
                          kMbIconQuestion = 0x20, kMbIconWarning = 0x30, kMbIconInformation = 0x40;
// The second button ("Nein") is the default one, which Enter presses; without it the first is.
inline constexpr unsigned kMbDefButton2 = 0x100;
inline constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;

// A modal box over the application's active window, with German button texts; "\r\n" in the
// text breaks the line. Returns the answer's identifier.
int ShowMessageBox(const QString& text, const QString& caption, unsigned flags);

}  // namespace zwirnel
